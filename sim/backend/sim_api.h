/* The backend of the SDK stand-in, as its SDK-shaped surface (rail_api.dll)
 * sees it: plain C, so the surface can be compiled by an MSVC-ABI compiler
 * and the backend by MinGW or natively. Every SDK operation reaches the
 * backend through sim_call, which answers it (and logs it, while the log is
 * on). */
#ifndef KESTRANE_SIM_API_H
#define KESTRANE_SIM_API_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(SIM_BACKEND_BUILD)
#define SIM_API __declspec(dllexport)
#elif defined(SIM_DELAY_LOADED)
/* Programs that delay-load the backend call it through the delay-load
 * library's thunks: its import slots work only for calls that go there
 * (binutils' slots for a dllimport reference start out null). */
#define SIM_API
#else
#define SIM_API __declspec(dllimport)
#endif
#else
#define SIM_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

enum SimArgKind {
  SIM_ARG_I32 = 1,
  SIM_ARG_U32 = 2,
  SIM_ARG_F64 = 3,
  SIM_ARG_TEXT = 4, /* an SDK text: its buffer, count and capacity */
  SIM_ARG_ID = 5,   /* a RailID */
  SIM_ARG_BYTES = 6 /* raw bytes: pointer and count */
};

typedef struct SimArg {
  int32_t kind;
  uint32_t count;    /* TEXT: count (zero included); BYTES: byte count */
  uint32_t capacity; /* TEXT */
  int32_t i32;
  uint32_t u32;
  uint64_t u64;
  double f64;
  const char* data; /* TEXT/BYTES: the buffer, may be null */
} SimArg;

/* What the backend answers to one operation. Fields marked has_* are only
 * meant when set; the surface leaves out arguments untouched otherwise. */
typedef struct SimAnswer {
  int32_t result; /* result code, or a signed value returned */
  uint32_t u32;   /* an unsigned value returned (times, byte counts) */
  uint8_t flag;   /* a bool or byte */
  int32_t has_flag;
  double f64;
  int32_t has_f64;
  uint64_t u64;
  int32_t i32;
  const char* text; /* owned by the backend, valid until the next sim_call */
  uint32_t text_len;
  int32_t has_text;
  int32_t null_object; /* an operation that returns an object returns null */
} SimAnswer;

/* Logs "Kind#n.Op(args)" ("Kind.Op" for a service, object 0; a bare "Op" for
 * an entry point, kind "") and fills the answer that tests set for it. Kind
 * and op are the surface's static names: the log keeps them, not copies (as
 * it keeps the kind and `how` of sim_object_released). */
SIM_API void sim_call(const char* kind, uint32_t object, const char* op, const SimArg* args, uint32_t nargs,
                      SimAnswer* answer);

/* Objects handed out to the caller: numbered from 1 in order of creation. */
SIM_API uint32_t sim_object_created(const char* kind, void* address);
/* Dispose or destruction; a second one, or use of a dead object, is an error.
 * The memory of the last few hundred objects given back is kept, so that a
 * late use of one still reaches the backend and is reported; the memory of
 * older ones is the surface's to free: */
SIM_API void sim_object_released(const char* kind, uint32_t object, const char* how);
/* The address of an object given back long enough ago, for the surface to
 * free now, or null when there is none (call it until then). */
SIM_API void* sim_object_expired(void);

/* Listener registry, in registration order. */
SIM_API void sim_register_listener(int32_t event_id, void* listener);
SIM_API uint32_t sim_listener_count(int32_t event_id);
SIM_API void* sim_listener_at(int32_t event_id, uint32_t index);

/* A text of an event record; null_buffer makes an SDK text without a buffer. */
typedef struct SimText {
  const char* data;
  uint32_t length;
  int32_t null_buffer;
} SimText;

typedef struct SimUser {
  uint64_t id;
  int32_t result;
  uint32_t level;
  SimText name;
  SimText avatar;
  SimText third;
} SimUser;

/* One queued SDK event, as tests describe it. */
typedef struct SimEvent {
  int32_t event_id;
  int32_t no_record; /* deliver a null record */
  int32_t result;
  SimText tag;
  int32_t value0; /* event 2: state; 2003: online */
  int32_t value1; /* 2003: offline */
  uint8_t flag;   /* 2201: exists */
  SimText name;   /* 2201: leaderboard name */
  uint32_t user_count;
  const SimUser* users; /* 13501; null with a user_count: a list without a buffer */
  int32_t listener_id;  /* 0: the listeners registered for event_id; else those for this id */
  /* Null: delivered at the next RailFireEvents. Else delivered inside the
   * next call of this SDK operation ("Kind.Op" of any object, "Kind#n.Op",
   * an entry point's name), as an SDK that answers during the request. */
  const char* during;
} SimEvent;

/* KestraneDevConfigure (the development SDK's one extra entry point): reads
 * the profile at `profile` (a UTF-8 path); a valid one makes the stand-in
 * model the platform from then on. Returns 1, or 0 with "PATH:LINE: problem"
 * in `error` (cut to error_size, zero-terminated), the stand-in unchanged. */
SIM_API int32_t sim_model_configure(const char* profile, char* error, uint32_t error_size);
/* Kestrane's export `name` is called (the model counts each export's calls
 * for its faults); nothing while the stand-in is no model. */
SIM_API void sim_model_export_called(const char* name);

/* RailFinalize: the SDK forgets its listeners and pending events. */
SIM_API void sim_shutdown(void);

/* RailFireEvents: how many events are due now (queued before this fire),
 * then each in turn; the event stays valid until the next call. */
SIM_API uint32_t sim_begin_fire(void);
SIM_API const SimEvent* sim_next_event(void);
/* The end of that RailFireEvents: its events are forgotten. */
SIM_API void sim_end_fire(void);
/* After each SDK call: the events queued for delivery inside it, one at a
 * time, null when there are no more. Each stays valid until the next is
 * asked for, which a listener may do by calling the SDK: the surface reads
 * all it needs of an event before it hands the record to any listener. */
SIM_API const SimEvent* sim_next_event_during_call(void);

#ifdef __cplusplus
}
#endif

#endif
