// rail SDK stand-in: the base of every object a service creates for the game.
#ifndef RAIL_COMPONENT_H
#define RAIL_COMPONENT_H

#include "rail/rail_define.h"

namespace rail {

class IRailComponent {
 public:
  virtual uint64_t GetComponentVersion() = 0;
  virtual void Release() = 0;  // gives the object back
};

}  // namespace rail

#endif
