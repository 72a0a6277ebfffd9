/* The SDK stand-in's control panel for tests and the scenario runner: set
 * answers, queue events, read the call log, count live objects. */
#ifndef KESTRANE_SIM_CONTROL_H
#define KESTRANE_SIM_CONTROL_H

#include "sim/backend/sim_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Everything back to the start: answers, log, listeners, queue, objects.
 * It also says "I drive this stand-in": until the first sim_reset (or a
 * profile given to the development SDK) the stand-in answers the restart
 * check with "restart needed" and sets nothing up, so that neither it nor
 * the development SDK lets a game start that nobody configured. */
SIM_API void sim_reset(void);

/* 0 unconfigured, 1 scripted (sim_reset), 2 modelling a profile. */
SIM_API int32_t sim_backend_mode(void);

/* Answers, keyed by "Kind.Op" (every object of a kind), "Kind#n.Op" (one
 * object) or an entry point's name. Unset answers: result 0, outputs
 * untouched, values 0, objects created. */
SIM_API void sim_answer_result(const char* key, int32_t result);
SIM_API void sim_answer_u32(const char* key, uint32_t value);
SIM_API void sim_answer_flag(const char* key, uint8_t value);
SIM_API void sim_answer_f64(const char* key, double value);
SIM_API void sim_answer_u64(const char* key, uint64_t value);
SIM_API void sim_answer_i32(const char* key, int32_t value);
SIM_API void sim_answer_text(const char* key, const char* data, uint32_t length);
SIM_API void sim_answer_null_object(const char* key, int32_t yes);

/* Events, delivered at the next RailFireEvents to the listeners registered
 * for their id. The description is copied. */
SIM_API void sim_queue_event(const SimEvent* event);
SIM_API uint32_t sim_queued_events(void);

/* An SDK whose RailFinalize keeps every listener registered (and calls it
 * again at the next RailFireEvents), as some SDK builds do. */
SIM_API void sim_keep_registrations(int32_t on);

/* The call log: one line per SDK call, in order. It is kept from sim_reset
 * on, for whoever scripts the stand-in and reads it; never in a game process
 * (where only the development SDK is configured), which would grow it with
 * every frame. Programs that call the SDK millions of times switch it off. */
SIM_API void sim_log_calls(int32_t on);
SIM_API uint32_t sim_call_count(void);
SIM_API const char* sim_call_text(uint32_t index);
/* Call i's receiver and operation ("" kind: an entry point; object 0: a
 * service), without its text: the surface's own static names, which stay
 * where they are for the rest of the process, the same texts for every
 * call of that operation. */
SIM_API int32_t sim_call_key(uint32_t index, const char** kind, uint32_t* object, const char** op);
SIM_API uint32_t sim_call_arg_count(uint32_t index);
/* Copies argument j of call i; its data stays valid until sim_reset or
 * sim_clear_calls. */
SIM_API int32_t sim_call_arg(uint32_t index, uint32_t j, SimArg* out);
/* Forgets the calls logged so far (a replay reads them step by step). */
SIM_API void sim_clear_calls(void);

/* Objects handed out so far, live or given back: the next is numbered one
 * more. */
SIM_API uint32_t sim_objects_made(void);
/* Objects handed out and not yet given back, in all or of one kind. */
SIM_API uint32_t sim_live_objects(const char* kind_or_null);
/* Misuse seen by the stand-in ("Kind#n used after Dispose", ...). */
SIM_API uint32_t sim_error_count(void);
SIM_API const char* sim_error_text(uint32_t index);

/* Stored files of the storage service, by name; the SDK's own calls read and
 * change them. put replaces a file's content; get gives 1 and the content
 * (valid until the next get or sim_reset) when the file exists, else 0. */
SIM_API void sim_storage_put(const char* name, const char* data, uint32_t length);
SIM_API int32_t sim_storage_get(const char* name, const char** data, uint32_t* length);

/* Leaderboard entries, per leaderboard name (as opened). An entries object of
 * that leaderboard holds the entries set so far from its next accepted
 * download on; GetLeaderboardEntry fails (result 1) past the end, and with
 * the entry's own result for it. A null entry only makes the leaderboard
 * known, with no entries. */
typedef struct SimLeaderboardEntry {
  uint64_t player;
  double score;
  int32_t rank;
  SimText extra_info;
  int32_t result;
} SimLeaderboardEntry;
SIM_API void sim_leaderboard_add_entry(const char* board, const SimLeaderboardEntry* entry);

/* What one entries object (LeaderboardEntries#n in the call log, n being
 * `object`) holds from now on, over whatever a download fetched into it, so
 * that a recorded session reads back what the SDK handed over then. count:
 * what GetEntriesCount reports (the SDK's signed 32-bit count, below 0
 * included), with no entry held yet; a GetLeaderboardEntry of an index not
 * set since fails with result 1. entry: what GetLeaderboardEntry(index)
 * answers: its result and, when that is 0, the entry. */
SIM_API void sim_entries_count(uint32_t object, int32_t count);
SIM_API void sim_entries_entry(uint32_t object, uint32_t index, const SimLeaderboardEntry* entry);

/* The platform model (the development SDK configured with a profile). For
 * the next model: a manual clock that only sim_model_advance_ms moves (1),
 * or the real one (0, as after sim_reset); and the folder of its stored
 * state in place of the profile's (null or "": the profile's). Then, for
 * the model in use: advance the manual clock, or wait (advance the manual
 * clock, sleep with the real one). While it models, set answers are not
 * used; queued events are still delivered. */
SIM_API void sim_model_manual_clock(int32_t on);
SIM_API void sim_model_state_folder(const char* folder);
SIM_API void sim_model_advance_ms(uint32_t ms);
SIM_API void sim_model_wait_ms(uint32_t ms);

/* Leak accounting for long runs (the fuzzer).
 * SDK texts that Kestrane passed to an operation and that it still holds:
 * texts whose buffer is still the same live heap block it was when it was
 * passed. Only the sanitizer's allocator can answer that soundly, so this is
 * -1 (unknown) in builds without AddressSanitizer. */
SIM_API int32_t sim_live_texts(void);
/* Frees the memory of the objects given back last (kept until now so that a
 * late use is reported, not a crash) and numbers new objects from 1 again.
 * Refused (0) while an object is live, and in builds whose objects come
 * from another module's heap (win32). */
SIM_API int32_t sim_reclaim_objects(void);

#ifdef __cplusplus
}
#endif

#endif
