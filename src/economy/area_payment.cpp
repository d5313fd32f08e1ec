/*
 * Works out what a paying player owes and shows it: the multiplied price, the units one frame
 * takes, the sign's text, the flying models, the progress bar and the sign's scale. The functions
 * change no balance themselves; the caller keeps the paid amounts, elapsed time and running tween
 * and passes them in. Work that finishes later, such as a gate opening or a model landing, goes
 * through handles so that it can find its object gone.
 */
#include "economy/area_payment.h"

#include <algorithm>
#include <cmath>

#include "core/money_format.h"
#include "core/real_time_delay.h"
#include "core/remote_manager.h"
#include "economy/collectible_resource.h"
#include "economy/resource_object.h"
#include "economy/saturating.h"
#include "platform/entity.h"
#include "platform/pool.h"
#include "platform/tween.h"

namespace garrison::economy {
namespace {

constexpr float MODEL_FLIGHT_SECONDS = 0.4f;
constexpr float MODEL_SHRINK_SECONDS = 0.2f;
constexpr float MODEL_SHRUNK_SCALE = 0.1f;
constexpr float PRICE_SIGN_SECONDS = 0.25f;
constexpr float PRICE_SIGN_OVERSHOOT = 3.0f;

}  // namespace

void InteractableGate::OpenAfter(Component& owner, float seconds) {
  // Shutting first also cancels an earlier pending delay, so a second call restarts the wait
  // instead of letting the older one open the gate too soon.
  Shut(owner.GetEngine());
  const Handle<Component> holder(owner);
  delay_ = owner.GetEngine().Get<core::RealTimeDelays>().Schedule(seconds, [this, holder] {
    // The gate lives inside its holder: alive exactly as long as the holder is.
    if (holder) open_ = true;
  });
}

void InteractableGate::Shut(Engine& engine) {
  open_ = false;
  if (auto* delays = engine.Find<core::RealTimeDelays>(); delays != nullptr && delay_ != 0)
    delays->Cancel(delay_);
  // Zero means that no delay is pending, which is what the test above relies on.
  delay_ = 0;
}

int MultipliedCost(double cost, const ResourceSo* currency, const ResourceSo* money, const ResourceSo* gem,
                   float other_multiplier) {
  double multiplier = other_multiplier;
  // The null test keeps an unset currency from matching an unset money or gem reference; such a
  // currency takes other_multiplier.
  if (currency != nullptr && currency == money) {
    multiplier = core::RemoteManager::UnlockableAreaMoneyCostMultiplier();
  } else if (currency != nullptr && currency == gem) {
    multiplier = core::RemoteManager::UnlockableAreaGemCostMultiplier();
  }
  // A remote multiplier below zero would pay the player for unlocking.
  return std::max(0, SaturatingToInt(cost * std::max(0.0, multiplier)));
}

int PaymentStep(float delta, int multiplied_cost, int remaining_cost, int held) {
  // Written as a negated test so that a NaN delta is refused along with zero and negative ones.
  if (remaining_cost <= 0 || held <= 0 || !(delta > 0.0f)) return 0;
  // A price of 300 and a frame of 0.02 s give a share of 2 units. A price of 10 gives about 0.07,
  // which rounds up to 1, so a cheap price drains in less than the full duration.
  const double share = static_cast<double>(delta) * multiplied_cost / AREA_TRANSACTION_DURATION;
  const int step = SaturatingToInt(std::ceil(std::min(share, static_cast<double>(remaining_cost))));
  return std::clamp(step, 0, held);
}

std::string PriceText(UnlockAreaPayType pay_type, int remaining_cost, int sprite_index, bool can_pay,
                      int free_left) {
  const std::string sprite = "<sprite=" + std::to_string(sprite_index) + ">";
  const std::string money = core::MoneyFormat::DefaultWithoutIcon(remaining_cost);
  const std::string ad = "<sprite=" + std::to_string(AD_ICON_SPRITE) + ">";
  switch (pay_type) {
    case UnlockAreaPayType::PayCost:
      return sprite + money;
    case UnlockAreaPayType::Rewarded:
      // The count is shown only from two videos up: 3 left reads as 3, the icon and FREE, while 1
      // left drops the number.
      return free_left < 2 ? ad + "FREE" : std::to_string(free_left) + ad + "FREE";
    case UnlockAreaPayType::RewardedOnNoMoney: {
      if (can_pay) return sprite + money;
      const std::string count = free_left > 1 ? std::to_string(free_left) : std::string();
      return sprite + "<color=#E74C3C>" + money + "</color>\n" + count + ad + "<color=#932DFF>免费</color>";
    }
  }
  // A pay type that no case handles gets an empty sign.
  return {};
}

int FlyingModelCount(int paid_cost, int paid_amount_at_last_spawn) {
  // With 47 paid and 20 at the last burst, 27 units earn 2 models; the odd 7 earn nothing in this
  // call. A paid amount below the mark gives a negative result, which becomes 0.
  const int unpaid_models = SaturatingSubtract(paid_cost, paid_amount_at_last_spawn) / AREA_UNITS_PER_MODEL;
  return std::max(0, unpaid_models);
}

void SpawnFlyingModels(Engine& engine, const ResourceSo& resource, glm::vec3 from, Entity& to, int count) {
  if (resource.Object.empty() || !engine.HasTemplate(resource.Object)) return;
  Pool& pool = engine.Get<Pool>();
  Engine* host = &engine;
  for (int i = 0; i < std::min(count, AREA_MAX_MODELS_PER_FRAME); ++i) {
    Entity* model = pool.Spawn(resource.Object, from);
    if (model == nullptr) continue;
    // The landing steps run after this function has returned, so they keep a handle and look the
    // model up again each time.
    const Handle<Entity> flying(model);
    // On arrival: shrink away, then back to full size for the pool's next use.
    auto land = [host, flying] {
      Entity* arrived = flying.Get();
      if (arrived == nullptr) return;
      host->Get<Tweens>()
          .Scale(*arrived, MODEL_SHRUNK_SCALE, MODEL_SHRINK_SECONDS)
          .SetEase(Ease::OutBack)
          .OnComplete([host, flying] {
            Entity* shrunk = flying.Get();
            if (shrunk == nullptr) return;
            shrunk->SetLocalScale(glm::vec3(1.0f));
            host->Get<Pool>().Despawn(*shrunk);
          });
    };
    // The money was paid already: a model must never be banked again by a magnet.
    if (auto* collectible = model->GetComponent<CollectibleResource>()) collectible->IsCollectible = false;
    if (auto* item = model->GetComponent<ResourceObject>()) {
      item->MoveTo(to, land);
    } else {
      // The target position is read once here, so this flight does not follow an area that moves.
      engine.Get<Tweens>().Move(*model, to.Position(), MODEL_FLIGHT_SECONDS).OnComplete(land);
    }
  }
}

void ShowAreaProgressBar(const Handle<presentation::ProgressBar>& bar, bool shown, float progress) {
  presentation::ProgressBar* found = bar.Get();
  if (found == nullptr) return;
  found->SetProgress(progress);
  // AdvanceVideoWait comes through here every frame, so the active flag is written only when it
  // changes.
  if (found->GetEntity().ActiveSelf() != shown) found->GetEntity().SetActive(shown);
}

bool AdvanceVideoWait(float& elapsed, float delta, const Handle<presentation::ProgressBar>& bar,
                      WaitEnd end) {
  const float activation_time = core::RemoteManager::RewardedAreaActivationTime();
  elapsed += delta;
  // An activation time of zero shows a full bar instead of dividing by zero.
  ShowAreaProgressBar(bar, true, activation_time > 0.0f ? elapsed / activation_time : 1.0f);
  // With a time of 2 s and exactly 2 s elapsed, Reached ends now and Exceeded waits for another
  // frame.
  const bool over = end == WaitEnd::Reached ? elapsed >= activation_time : elapsed > activation_time;
  if (!over) return false;
  ShowAreaProgressBar(bar, false, 0.0f);
  elapsed = 0.0f;
  return true;
}

void ScalePriceSign(Engine& engine, Tween& tween, const Handle<Entity>& sign, float to, Ease ease) {
  Entity* found = sign.Get();
  if (found == nullptr) return;
  // The old tween must stop first, or both would drive the same scale; the new one is stored for
  // the next call to kill.
  tween.Kill();
  tween = engine.Get<Tweens>().Scale(*found, to, PRICE_SIGN_SECONDS).SetEase(ease, PRICE_SIGN_OVERSHOOT);
}

}  // namespace garrison::economy
