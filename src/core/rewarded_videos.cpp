#include "core/rewarded_videos.h"

namespace garrison::core {

void RewardedVideos::Open(const Object& owner, Show show) {
  owner_ = owner.Id();
  show_ = std::move(show);
}

void RewardedVideos::Close(const Object& owner) {
  if (owner_ != owner.Id()) return;
  owner_ = {};
  show_ = nullptr;
}

bool RewardedVideos::IsOpen() {
  return show_ && ObjectRegistry::Instance().Resolve(owner_) != nullptr;
}

void RewardedVideos::ShowRewarded(Reward reward) {
  if (!IsOpen()) return;
  // A copy: the provider may open the door anew from inside the request.
  const Show show = show_;
  show(std::move(reward));
}

}  // namespace garrison::core
