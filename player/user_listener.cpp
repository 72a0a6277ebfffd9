#include "player/user_listener.h"

#include <string>

#include "core/event_post.h"
#include "core/rail_id.h"
#include "core/sdk/rail_users.h"

namespace gms_helper {

void on_user_event(std::int32_t event_id, const void* record) {
  // A failed request, or one that returned nobody, reaches the game as no
  // event at all; so does a list that claims users but has no buffer.
  if (event_id != rail::kEventUsersInfo || !rail::event_succeeded(record)) return;
  const auto& users = static_cast<const rail::UsersInfoRecord*>(record)->users;
  if (users.count() < 1 || users.buffer() == nullptr) return;
  // Only the first user is reported; the others are ignored.
  const rail::UserInfoRecord& user = users.buffer()[0];
  const std::string user_id = format_rail_id(user.user);
  post_event(5000, user.result == 0 ? 1 : 0,
             {EventExtra::number("userLevel", user.level), EventExtra::text("userId", user_id),
              EventExtra::text("userName", user.name.view()),
              EventExtra::text("userAvatarURL", user.avatar_url.view())});
}

}  // namespace gms_helper
