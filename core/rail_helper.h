// Reaching the SDK: the factory and its services, listener registration, and
// the answer of SDK requests.
#pragma once

#include <cstdint>

#include "core/recorder.h"
#include "core/sdk/rail_factory.h"

namespace rail {
class IRailEvent;
}

// A fresh factory from RailFactory; null (logged) without the library, null
// (silently) when the entry point does not resolve.
rail::RailFactory* get_rail_factory();

// One service, taken from a fresh factory by its factory operation, e.g.
// take_rail_service(&rail::RailFactory::Storage); null without a factory.
template <class Service>
Service* take_rail_service(Service* (rail::RailFactory::*operation)()) {
  rail::RailFactory* factory = get_rail_factory();
  if (factory == nullptr) return nullptr;
  Service* service = (factory->*operation)();
  // While a session is recorded, the service is noted and wrapped.
  return g_recording ? recorder::service_taken(service) : service;
}

// Registers `listener` for `event_id`; logged without the library, skipped
// silently when RailRegisterEvent does not resolve.
void register_rail_event(std::int32_t event_id, rail::IRailEvent* listener);

// 1 when an SDK request's 32-bit result is 0, else 0.
inline double accepted(std::int32_t result) { return result == 0 ? 1.0 : 0.0; }
