/// @description Async - Social: Kestrane's events to their handlers.
// Other extensions post to this event too; kestrane_dispatch passes theirs by.
kestrane_dispatch(async_load);
