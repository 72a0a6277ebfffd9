// The session's storage part: a save file written, read back and deleted.
#include "host/demo/session.h"

namespace demo {

void play_storage(Session& s) {
  s.note("the game sets up cloud storage and keeps its save there");
  s.call("railInitStorage");
  s.call("railStorageWrite", "save.dat", "level=3;coins=120", 17);
  s.call_text("railStorageRead", "save.dat");
  s.call("railStorageDelete", "save.dat");
  s.note("once deleted, the save reads as nothing");
  s.call_text("railStorageRead", "save.dat");
}

}  // namespace demo
