// The host's four callbacks for fuzzing: light (maps are forgotten after
// each input, unlike a runner's) and strict: a map index that was never
// handed out, a map posted twice or not at all, a null key or text, or an
// event type other than 70 stops the run as a finding.
#pragma once

namespace host_stub {

// Hands the callbacks over through the library's RegisterCallbacks.
void install(void* register_callbacks);
// Every map made since the last call was posted; then forgets them all.
void check_and_forget();

}  // namespace host_stub
