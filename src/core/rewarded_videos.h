#pragma once
// The door through which gameplay below the services (unlock areas, cooldown objects, piles) asks
// for a rewarded video. The ad handler opens it when it starts and holds it for as long as it
// lives; until then, and once it is gone, a request does nothing and its reward never comes,
// exactly like a video that is not available.
//
// A reward may arrive after its asker is gone (a scene load while the video plays): callers hand
// in rewards that check their own handles.

#include <functional>

#include "platform/object.h"

namespace garrison::core {

class RewardedVideos {
 public:
  using Reward = std::function<void()>;
  using Show = std::function<void(Reward reward)>;

  // `show` serves every request while `owner` exists; it replaces an earlier provider.
  static void Open(const Object& owner, Show show);
  // Closes the door if `owner` holds it.
  static void Close(const Object& owner);
  // Asks the provider for a video paying `reward`; nothing happens without a living provider.
  static void ShowRewarded(Reward reward);
  static bool IsOpen();

 private:
  static inline ObjectId owner_{};
  static inline Show show_{};
};

}  // namespace garrison::core
