// The subsystem table, in the manner of SDL's drivers: each subsystem gives
// its shares of shutdown, and the core walks the table phase by phase, so a
// new subsystem is one file and one row in core/subsystems.cpp.
#pragma once

struct Subsystem {
  const char* name;
  // Shutdown, in three phases, each walked in table order before the next:
  void (*retire_listener)();   // 1. its listener stops answering for good
  void (*give_back_own)();     // 2. its own objects go back with Dispose
  void (*give_back_others)();  // 3. other players' objects go back
  // After RailFinalize: services, readiness and objects of the finished SDK
  // are forgotten, so that the exports answer as before set-up and a later
  // railInitialize starts afresh. Result buffers stay as they are.
  void (*forget)();
};

// teardown_rail: phases 1 to 3 over the table. Nothing is unregistered from
// the SDK first (it has no way to).
void teardown_rail();
// Every subsystem's forget share, after RailFinalize.
void forget_subsystems();
