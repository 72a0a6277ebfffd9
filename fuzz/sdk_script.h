// What the SDK stand-in does in a fuzz input: events it delivers at the next
// railFireEvents and answers it gives to operations. Records stay as the SDK
// would build them (a count never exceeds its buffer); their values do not.
#pragma once

#include "fuzz/byte_reader.h"
#include "fuzz/script_values.h"

// Queues one event: every id a listener knows, or any other; a null record
// now and then; any result code, tag, counts, flag and name; zero, one or
// many users whose texts may be empty or have no buffer.
void queue_sdk_event(ByteReader& in, ScriptValues& values);

// Sets one answer of one operation (of every object of a kind, or of one
// object by number) or entry point.
void set_sdk_answer(ByteReader& in, ScriptValues& values);
