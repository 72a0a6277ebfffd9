#include "core/subsystems.h"

// Each row is defined in its subsystem's own file.
extern const Subsystem platform_subsystem;
extern const Subsystem player_subsystem;
extern const Subsystem achievements_subsystem;
extern const Subsystem stats_subsystem;
extern const Subsystem leaderboards_subsystem;
extern const Subsystem storage_subsystem;

namespace {

// The order is the shutdown order: listeners platform, users, achievements,
// statistics, leaderboards; then the local and global achievement and
// statistic objects, then every leaderboard entries object and handle; then
// other players' achievements and statistics.
const Subsystem* const kSubsystems[] = {
    &platform_subsystem, &player_subsystem,       &achievements_subsystem,
    &stats_subsystem,    &leaderboards_subsystem, &storage_subsystem,
};

void run_phase(void (*Subsystem::*share)()) {
  for (const Subsystem* s : kSubsystems) {
    if (s->*share != nullptr) (s->*share)();
  }
}

}  // namespace

void teardown_rail() {
  run_phase(&Subsystem::retire_listener);
  run_phase(&Subsystem::give_back_own);
  run_phase(&Subsystem::give_back_others);
}

void forget_subsystems() { run_phase(&Subsystem::forget); }
