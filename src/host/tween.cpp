#include "platform/tween.h"

// The tween scheduler.
//
// Slots live in blocks of fixed size that never move, so a reference to a slot stays valid while
// callbacks create more tweens. A finished or killed slot is only marked dead; it is wiped and
// reused after the frame's update (Flush), so a callback that kills the tween it runs from never
// destroys the function that is executing. `active` lists the top-level tweens (not those inside
// sequences) in creation order; it is compacted in place after every update.
//
// A tween's time is `position`, the seconds played after its delay. Rendering a tween at a
// position is stateless for plain tweens (loop, direction and ease all follow from the position),
// which lets a sequence place its children at any time on its timeline. Sequences remember the
// loop they are in and the timeline time they last reached, to run callbacks they pass and to
// rewind their children when a loop restarts.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/dev_log.h"
#include "platform/entity.h"
#include "platform/math.h"
#include "platform/random.h"

namespace garrison {
namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kBlockShift = 10;
constexpr std::uint32_t kBlockSize = 1u << kBlockShift;
constexpr double kEndless = std::numeric_limits<double>::infinity();

enum class Kind : std::uint8_t {
  Callback,
  Float,
  Vec3,
  Colour,
  Position,
  LocalPosition,
  PositionAxis,
  LocalPositionAxis,
  Scale,
  Rotation,
  LocalRotation,
  LookAt,
  Jump,
  Punch,
  Shake,
  Sequence,
};

enum class State : std::uint8_t { Free, Alive, Dead };

bool IsEntityKind(Kind kind) {
  return kind >= Kind::Position && kind <= Kind::Shake;
}

// One entry on a sequence's timeline: a tween, a callback or (neither) an interval.
struct Item {
  TweenId child;
  double start = 0.0;
  double length = 0.0;
  std::function<void()> callback;
  bool fired = false;  // callback run / child completed in the current loop
  double last = -1.0;  // child time last rendered; negative before the child was reached
};

// What an update rarely reads: callbacks, curves, shake offsets, a sequence's timeline. Kept
// apart from the hot fields so a frame's pass over the slots touches less memory.
struct Cold {
  AnimationCurve curve;
  std::vector<glm::vec3> points;  // shake offsets
  std::function<float()> get_float;
  std::function<glm::vec3()> get_vec3;
  std::function<void(glm::vec3)> set_vec3;
  std::function<Color()> get_color;
  std::function<void(Color)> set_color;
  std::function<void()> call;  // a delayed call's work
  std::function<void()> on_start;
  std::function<void()> on_update;
  std::function<void()> on_complete;
  std::vector<Item> items;
};

struct Slot {
  std::uint32_t generation = 1;
  State state = State::Free;
  Kind kind = Kind::Callback;
  Ease ease = Ease::OutQuad;
  LoopType loop_type = LoopType::Restart;
  RotateMode rotate_mode = RotateMode::Fast;
  Axis axis = Axis::X;
  bool relative = false;
  bool speed_based = false;
  bool independent = false;
  bool paused = false;
  bool started = false;
  bool has_from = false;
  bool use_curve = false;
  bool fade_out = true;
  int loops = 1;
  int count = 0;  // jumps, vibrato
  float overshoot = kDefaultOvershoot;
  float duration = 0.0f;
  float delay = 0.0f;
  float time_scale = 1.0f;
  float power = 0.0f;
  float elasticity = 1.0f;
  float randomness = 0.0f;
  std::uint32_t parent = kNone;
  ObjectId entity;  // the entity an entity tween writes to
  ObjectId target;  // what Kill(target) finds; checked before writes of value tweens
  double delay_elapsed = 0.0;
  double position = 0.0;
  glm::vec4 from{0.0f};
  glm::vec4 to{0.0f};
  glm::vec3 extra{0.0f};  // punch vector, shake strength, look-at up
  glm::quat qfrom{1.0f, 0.0f, 0.0f, 0.0f};
  SlerpArc arc;  // shortest-arc rotations and look-ats: worked out once when the tween starts
  // Sequences.
  double seq_last_start = 0.0;
  double seq_time = 0.0;
  long long seq_loop = 0;
  bool has_update = false;       // cold->on_update is set (saves a trip to the cold data per frame)
  std::uint32_t runner = kNone;  // its entry in `active` while a top-level tween
  Cold* cold = nullptr;          // this slot's entry in the parallel cold block; set once
  // A float tween's setter, in its own block beside the others: a frame of float tweens reads
  // them one after another instead of one scattered cold entry each. Set once.
  std::function<void(float)>* set_float = nullptr;
};

// Loop and direction at a position inside a tween's run (not at its end): the fraction of the
// loop played, backward in the odd loops of a yoyo. One function for every path, so a tween
// renders the same values whichever path updates it.
inline double LoopFraction(double position, double duration, double per_second, int loops, bool yoyo,
                           long long& loop) {
  const double loops_played = position * per_second;
  // Truncation is floor for the non-negative positions a tween plays, without a library call.
  loop = loops_played >= 0.0 && loops_played < 9.0e18 ? static_cast<long long>(loops_played)
                                                      : static_cast<long long>(std::floor(loops_played));
  // The product can land a hair below a whole loop that dividing reaches: a position on a loop
  // boundary starts the next loop, as it always has.
  if (position - static_cast<double>(loop + 1) * duration >= 0.0) ++loop;
  if (loops > 0 && loop >= loops) loop = loops - 1;
  const double fraction =
      std::clamp((position - static_cast<double>(loop) * duration) * per_second, 0.0, 1.0);
  return yoyo && (loop & 1) != 0 ? 1.0 - fraction : fraction;
}

// Endless tweens fold their clock back by whole loop pairs to keep its precision.
inline bool FoldEndless(double& position, float duration, long long& pairs_folded) {
  const double period = 2.0 * duration;
  if (position < period) return false;
  const double pairs = std::floor(position / period);
  position -= pairs * period;
  pairs_folded = static_cast<long long>(pairs);
  return true;
}

// What a running tween writes to, for the kinds the lane updates.
enum class Lane : std::uint8_t { None, Float, Position, LocalPosition, Scale, Rotation, LocalRotation };

// A top-level tween's entry in the frame's update order (creation order). A plain tween that has
// started runs "in lane": everything its frame needs is here, side by side with the next tween's,
// and its slot is not read until it ends, its target goes or a handle changes it; then it leaves
// the lane (its clock goes back to the slot) and its slot drives it again.
struct Runner {
  TweenId id;
  Lane lane = Lane::None;  // None: driven from its slot
  Ease ease = Ease::Linear;
  bool independent = false;
  bool yoyo = false;
  bool has_update = false;
  float duration = 0.0f;
  float time_scale = 1.0f;
  float overshoot = kDefaultOvershoot;
  int loops = 1;
  double position = 0.0;
  double per_second = 1.0;  // 1 / duration, worked out once
  ObjectId watch;           // the entity written to, or the value's target; checked before each write
  // What it writes, by lane; kept to one of these so a frame streams as few bytes as it can.
  struct FloatValues {
    float from = 0.0f;
    float to = 0.0f;
    std::function<void(float)>* set = nullptr;
  };
  struct VectorValues {
    glm::vec3 from;
    glm::vec3 to;
  };
  union Written {
    FloatValues value;
    VectorValues vector;
    SlerpArc arc;
    Written() : value() {}
  } written;

  double Total() const { return loops < 0 ? kEndless : static_cast<double>(duration) * loops; }
};

Entity* ResolveEntity(ObjectId id) {
  return static_cast<Entity*>(ObjectRegistry::Instance().Resolve(id));
}

bool TargetGone(const Slot& s) {
  return s.target.generation != 0 && ObjectRegistry::Instance().Resolve(s.target) == nullptr;
}

glm::vec3 Xyz(glm::vec4 v) {
  return {v.x, v.y, v.z};
}

float AxisOf(glm::vec3 v, Axis axis) {
  return v[static_cast<int>(axis)];
}

}  // namespace

struct Tweens::Impl {
  Impl(std::uint64_t seed, const Ease* ease) : default_ease(ease), shake_random(seed ^ 0x5bd1e995u) {}

  std::vector<std::unique_ptr<Slot[]>> blocks;
  std::vector<std::unique_ptr<Cold[]>> cold_blocks;
  std::vector<std::unique_ptr<std::function<void(float)>[]>> setter_blocks;
  std::uint32_t slot_count = 0;
  std::vector<std::uint32_t> free;
  std::vector<std::uint32_t> pending;
  std::vector<Runner> active;
  struct Planned {
    double position;
    float eased;
  };
  std::vector<Planned> planned;  // this frame's lane arithmetic, by index in `active`
  bool active_dirty = false;     // an entry of `active` died or moved into a sequence
  bool in_advance = false;
  const Ease* default_ease;                                     // the service's setting
  const ObjectRegistry& registry = ObjectRegistry::Instance();  // looked up once, not per write
  // Shakes draw from their own stream: a cosmetic shake never shifts the game's random numbers.
  Random shake_random;

  Slot& At(std::uint32_t index) { return blocks[index >> kBlockShift][index & (kBlockSize - 1)]; }
  const Slot& At(std::uint32_t index) const { return blocks[index >> kBlockShift][index & (kBlockSize - 1)]; }

  Slot* Find(TweenId id) {
    if (id.generation == 0 || id.index >= slot_count) return nullptr;
    Slot& s = At(id.index);
    return s.generation == id.generation && s.state == State::Alive ? &s : nullptr;
  }
  const Slot* Find(TweenId id) const { return const_cast<Impl*>(this)->Find(id); }

  TweenId Create(Kind kind, float duration) {
    std::uint32_t index;
    if (!free.empty()) {
      index = free.back();
      free.pop_back();
    } else {
      if (slot_count == blocks.size() * kBlockSize) {
        blocks.push_back(std::make_unique<Slot[]>(kBlockSize));
        cold_blocks.push_back(std::make_unique<Cold[]>(kBlockSize));
        setter_blocks.push_back(std::make_unique<std::function<void(float)>[]>(kBlockSize));
        for (std::uint32_t i = 0; i < kBlockSize; ++i) {
          blocks.back()[i].cold = &cold_blocks.back()[i];
          blocks.back()[i].set_float = &setter_blocks.back()[i];
        }
      }
      index = slot_count++;
    }
    Slot& s = At(index);
    s.state = State::Alive;
    s.kind = kind;
    s.duration = std::max(0.0f, duration);
    s.ease = (kind == Kind::Sequence || kind == Kind::Callback) ? Ease::Linear : *default_ease;
    const TweenId id{index, s.generation};
    s.runner = static_cast<std::uint32_t>(active.size());
    Runner& runner = active.emplace_back();
    runner.id = id;
    return id;
  }

  Slot& NewEntityTween(TweenId& id, Kind kind, Entity& entity, float duration) {
    id = Create(kind, duration);
    Slot& s = At(id.index);
    s.entity = entity.Id();
    s.target = entity.Id();
    return s;
  }

  // ---- life and death ----

  // ---- the lane ----

  // Takes a tween out of the lane: its slot drives it from now on.
  void LeaveLane(Slot& s) {
    if (s.runner == kNone) return;
    Runner& r = active[s.runner];
    if (r.lane == Lane::None || r.id.generation != s.generation) return;
    s.position = r.position;
    r.lane = Lane::None;
  }

  // A live tween about to be changed through a handle.
  Slot* Edit(TweenId id) {
    Slot* s = Find(id);
    if (s) LeaveLane(*s);
    return s;
  }

  // Puts a started top-level tween into the lane when the lane can update it exactly as its slot would.
  void EnterLane(Runner& r, const Slot& s) {
    if (s.state != State::Alive || !s.started || s.paused || s.parent != kNone || s.use_curve) return;
    if (s.delay_elapsed < s.delay || s.duration <= 0.0f) return;
    Lane lane = Lane::None;
    switch (s.kind) {
      case Kind::Float:
        lane = Lane::Float;
        break;
      case Kind::Position:
        lane = Lane::Position;
        break;
      case Kind::LocalPosition:
        lane = Lane::LocalPosition;
        break;
      case Kind::Scale:
        lane = Lane::Scale;
        break;
      case Kind::Rotation:
      case Kind::LocalRotation:
        if (s.relative || s.rotate_mode != RotateMode::Fast) return;
        lane = s.kind == Kind::Rotation ? Lane::Rotation : Lane::LocalRotation;
        break;
      default:
        return;
    }
    r.lane = lane;
    r.ease = s.ease;
    r.independent = s.independent;
    r.yoyo = s.loop_type == LoopType::Yoyo;
    r.has_update = s.has_update;
    r.loops = s.loops;
    r.duration = s.duration;
    r.per_second = 1.0 / static_cast<double>(s.duration);
    r.time_scale = s.time_scale;
    r.overshoot = s.overshoot;
    r.watch = lane == Lane::Float ? s.target : s.entity;
    r.position = s.position;
    if (lane == Lane::Float) {
      r.written.value = {.from = s.from.x, .to = s.to.x, .set = *s.set_float ? s.set_float : nullptr};
    } else if (lane == Lane::Rotation || lane == Lane::LocalRotation) {
      r.written.arc = s.arc;
    } else {
      r.written.vector = {.from = Xyz(s.from), .to = Xyz(s.to)};
    }
  }

  // The arithmetic of a frame of every tween in the lane, worked out in one pass that calls
  // nothing, so the processor overlaps one tween's chain of operations with the next one's.
  // Nothing is stored in the runners yet: a callback earlier in the frame may still take a
  // later tween out of the lane, and its slot must then step it from where it was.
  void PlanLane(std::size_t n, float scaled_delta, float unscaled_delta) {
    if (planned.size() < n) planned.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      const Runner& r = active[i];
      if (r.lane == Lane::None) continue;
      const float delta = (r.independent ? unscaled_delta : scaled_delta) * r.time_scale;
      const double position = r.position + static_cast<double>(delta);
      planned[i].position = position;
      if (position >= r.Total()) continue;  // it ends: its slot finishes it
      long long loop;
      const double t = LoopFraction(position, r.duration, r.per_second, r.loops, r.yoyo, loop);
      planned[i].eased = EaseValue(r.ease, static_cast<float>(t), r.overshoot);
    }
  }

  // Writes the planned frame of runner `i`; false when it must be stepped from its slot instead
  // (it ends this frame, or what it writes to is gone), with its clock back in the slot.
  bool StepInLane(std::size_t i) {
    Runner& r = active[i];
    const double position = planned[i].position;
    Object* watched = r.watch.generation != 0 ? registry.Resolve(r.watch) : nullptr;
    if (position >= r.Total() || (r.watch.generation != 0 && watched == nullptr)) {
      LeaveLane(At(r.id.index));
      return false;
    }
    r.position = position;
    const float e = planned[i].eased;
    switch (r.lane) {
      case Lane::Float:
        if (const Runner::FloatValues& v = r.written.value; v.set) (*v.set)(v.from + (v.to - v.from) * e);
        break;
      case Lane::Position:
        static_cast<Entity*>(watched)->SetPosition(
            LerpUnclamped(r.written.vector.from, r.written.vector.to, e));
        break;
      case Lane::LocalPosition:
        static_cast<Entity*>(watched)->SetLocalPosition(
            LerpUnclamped(r.written.vector.from, r.written.vector.to, e));
        break;
      case Lane::Scale:
        static_cast<Entity*>(watched)->SetLocalScale(
            LerpUnclamped(r.written.vector.from, r.written.vector.to, e));
        break;
      case Lane::Rotation:
        static_cast<Entity*>(watched)->SetRotation(SlerpAt(r.written.arc, e));
        break;
      case Lane::LocalRotation:
        static_cast<Entity*>(watched)->SetLocalRotation(SlerpAt(r.written.arc, e));
        break;
      case Lane::None:
        break;
    }
    // From here on callbacks may have created tweens (moving `active`), changed this one (it left
    // the lane) or killed it: read it again after each, as its slot's path would.
    const bool has_update =
        active[i].lane != Lane::None ? active[i].has_update : At(active[i].id.index).has_update;
    if (has_update) At(active[i].id.index).cold->on_update();
    Runner& after = active[i];
    long long pairs;
    if (after.lane != Lane::None) {
      if (after.loops < 0) FoldEndless(after.position, after.duration, pairs);
    } else if (Slot* s = Find(after.id); s && s->loops < 0 && s->duration > 0.0f) {
      FoldEndless(s->position, s->duration, pairs);
    }
    return true;
  }

  void MarkDead(std::uint32_t index) {
    Slot& s = At(index);
    if (s.state != State::Alive) return;
    LeaveLane(s);
    s.state = State::Dead;
    pending.push_back(index);
    active_dirty = true;
    if (s.kind == Kind::Sequence) {
      for (std::size_t i = 0; i < s.cold->items.size(); ++i) {
        const TweenId child = s.cold->items[i].child;
        if (Find(child)) MarkDead(child.index);
      }
    }
  }

  // Wipes dead slots for reuse and drops finished entries from the active list.
  void Flush() {
    for (std::uint32_t index : pending) {
      Slot& s = At(index);
      std::uint32_t generation = s.generation + 1;
      if (generation == 0) generation = 1;
      Cold* cold = s.cold;
      *cold = Cold{};
      std::function<void(float)>* set_float = s.set_float;
      *set_float = nullptr;
      s = Slot{};
      s.generation = generation;
      s.cold = cold;
      s.set_float = set_float;
      free.push_back(index);
    }
    pending.clear();
    if (!active_dirty) return;
    active_dirty = false;
    std::erase_if(active, [this](const Runner& r) {
      Slot* s = Find(r.id);
      if (s == nullptr) return true;
      if (s->parent == kNone) return false;
      s->runner = kNone;  // moved into a sequence
      return true;
    });
    for (std::size_t i = 0; i < active.size(); ++i)
      At(active[i].id.index).runner = static_cast<std::uint32_t>(i);
  }

  void Finish(std::uint32_t index) {
    Slot& s = At(index);
    MarkDead(index);
    if (s.cold->call) s.cold->call();
    if (s.cold->on_complete) s.cold->on_complete();
  }

  // ---- timing ----

  static double Total(const Slot& s) {
    if (s.loops < 0) return kEndless;
    return static_cast<double>(s.duration) * s.loops;
  }

  // Loop index and fraction of that loop at a position; `end` asks for the end of the loop that
  // the position closes (a position on a loop boundary otherwise reads as the next loop's start).
  static void LoopAt(const Slot& s, double position, bool end, long long& loop, double& fraction) {
    const double d = s.duration;
    if (d <= 0.0) {
      loop = s.loops > 0 ? s.loops - 1 : 0;
      fraction = 1.0;
      return;
    }
    if (end) {
      loop = std::max(0LL, static_cast<long long>(std::ceil(position / d)) - 1);
      fraction = 1.0;
      return;
    }
    fraction = LoopFraction(position, d, 1.0 / d, s.loops, false, loop);
  }

  static bool Backward(const Slot& s, long long loop) {
    return s.loop_type == LoopType::Yoyo && (loop & 1) != 0;
  }

  static float Eased(const Slot& s, float t) {
    if (s.use_curve) {
      const float start = s.cold->curve.StartTime();
      return s.cold->curve.Evaluate(start + t * (s.cold->curve.EndTime() - start));
    }
    return EaseValue(s.ease, t, s.overshoot);
  }

  // ---- starting: read start values, work out speed-based durations ----

  bool Start(std::uint32_t index) {
    Slot& s = At(index);
    s.started = true;
    s.delay_elapsed = s.delay;
    Entity* e = nullptr;
    if (IsEntityKind(s.kind)) {
      e = ResolveEntity(s.entity);
      if (e == nullptr) {
        MarkDead(index);
        return false;
      }
    } else if (TargetGone(s)) {
      MarkDead(index);
      return false;
    }
    float distance = 0.0f;
    switch (s.kind) {
      case Kind::Callback:
      case Kind::Sequence:
        break;
      case Kind::Float:
        if (!s.has_from) s.from.x = s.cold->get_float ? s.cold->get_float() : 0.0f;
        if (s.relative) s.to.x += s.from.x;
        distance = std::abs(s.to.x - s.from.x);
        break;
      case Kind::Vec3:
        if (!s.has_from && s.cold->get_vec3) s.from = glm::vec4(s.cold->get_vec3(), 0.0f);
        if (s.relative) s.to += s.from;
        distance = glm::length(Xyz(s.to - s.from));
        break;
      case Kind::Colour:
        if (!s.has_from && s.cold->get_color) {
          const Color c = s.cold->get_color();
          s.from = {c.r, c.g, c.b, c.a};
        }
        if (s.relative) s.to += s.from;
        distance = glm::length(s.to - s.from);
        break;
      case Kind::Position:
      case Kind::LocalPosition:
      case Kind::Jump: {
        const glm::vec3 p = s.kind == Kind::LocalPosition ? e->LocalPosition() : e->Position();
        s.from = glm::vec4(p, 0.0f);
        if (s.relative) s.to += s.from;
        distance = glm::length(Xyz(s.to - s.from));
        break;
      }
      case Kind::PositionAxis:
      case Kind::LocalPositionAxis: {
        const glm::vec3 p = s.kind == Kind::LocalPositionAxis ? e->LocalPosition() : e->Position();
        s.from.x = AxisOf(p, s.axis);
        if (s.relative) s.to.x += s.from.x;
        distance = std::abs(s.to.x - s.from.x);
        break;
      }
      case Kind::Scale:
        s.from = glm::vec4(e->LocalScale(), 0.0f);
        if (s.relative) s.to += s.from;
        distance = glm::length(Xyz(s.to - s.from));
        break;
      case Kind::Rotation:
      case Kind::LocalRotation: {
        s.qfrom = s.kind == Kind::LocalRotation ? e->LocalRotation() : e->Rotation();
        if (s.relative) {
          const glm::vec3 by = Xyz(s.to);
          distance = std::max({std::abs(by.x), std::abs(by.y), std::abs(by.z)});
        } else if (s.rotate_mode == RotateMode::Beyond360) {
          s.from = glm::vec4(EulerAngles(s.qfrom), 0.0f);
          const glm::vec3 d = Xyz(s.to - s.from);
          distance = std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)});
        } else {
          const glm::quat goal = Euler(Xyz(s.to));
          s.arc = MakeSlerpArc(s.qfrom, goal);
          distance = Angle(s.qfrom, goal);
        }
        break;
      }
      case Kind::LookAt: {
        s.qfrom = e->Rotation();
        const glm::vec3 direction = Xyz(s.to) - e->Position();
        const glm::quat goal =
            glm::dot(direction, direction) < 1e-10f ? s.qfrom : LookRotation(direction, s.extra);
        s.arc = MakeSlerpArc(s.qfrom, goal);
        distance = Angle(s.qfrom, goal);
        break;
      }
      case Kind::Punch:
        s.from = glm::vec4(e->LocalScale(), 0.0f);
        break;
      case Kind::Shake: {
        s.qfrom = e->LocalRotation();
        const int shakes = std::max(2, static_cast<int>(static_cast<float>(s.count) * s.duration));
        s.cold->points.assign(static_cast<std::size_t>(shakes) + 1, glm::vec3(0.0f));
        const float stray = std::clamp(s.randomness, 0.0f, 180.0f) / 180.0f;
        for (int i = 1; i < shakes; ++i) {
          const float fade = s.fade_out ? 1.0f - static_cast<float>(i) / static_cast<float>(shakes) : 1.0f;
          const float side = (i & 1) ? 1.0f : -1.0f;
          glm::vec3 offset;
          for (int a = 0; a < 3; ++a)
            offset[a] = s.extra[a] * side * fade * (1.0f - stray * shake_random.Value());
          s.cold->points[static_cast<std::size_t>(i)] = offset;
        }
        break;
      }
    }
    if (s.speed_based && s.parent == kNone) {
      const float speed = s.duration;
      s.duration = speed > 0.0f ? distance / speed : 0.0f;
    }
    if (s.cold->on_start) s.cold->on_start();
    return s.state == State::Alive;
  }

  // ---- rendering: write the value of a position ----

  glm::quat RotationAt(const Slot& s, float e) const {
    if (s.relative) return s.qfrom * Euler(Xyz(s.to) * e);
    if (s.rotate_mode == RotateMode::Beyond360) return Euler(LerpUnclamped(Xyz(s.from), Xyz(s.to), e));
    return SlerpAt(s.arc, e);
  }

  static glm::vec3 ShakeAt(const Slot& s, float e) {
    if (s.cold->points.size() < 2) return glm::vec3(0.0f);
    const float x = Clamp01(e) * static_cast<float>(s.cold->points.size() - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(x), s.cold->points.size() - 2);
    return LerpUnclamped(s.cold->points[i], s.cold->points[i + 1], x - static_cast<float>(i));
  }

  // Writes the value of eased progress e; false when the target is gone.
  bool Apply(Slot& s, float e) {
    // A delayed call tied to a target that is gone must not run: its work would touch the target.
    if (s.kind == Kind::Callback) return !TargetGone(s);
    if (!IsEntityKind(s.kind)) {
      if (TargetGone(s)) return false;
      switch (s.kind) {
        case Kind::Float:
          if (*s.set_float) (*s.set_float)(s.from.x + (s.to.x - s.from.x) * e);
          break;
        case Kind::Vec3:
          if (s.cold->set_vec3) s.cold->set_vec3(LerpUnclamped(Xyz(s.from), Xyz(s.to), e));
          break;
        case Kind::Colour:
          if (s.cold->set_color) {
            const glm::vec4 c = s.from + (s.to - s.from) * e;
            s.cold->set_color(Color{c.x, c.y, c.z, c.w});
          }
          break;
        default:
          break;
      }
      return true;
    }
    Entity* entity = ResolveEntity(s.entity);
    if (entity == nullptr) return false;
    switch (s.kind) {
      case Kind::Position:
        entity->SetPosition(LerpUnclamped(Xyz(s.from), Xyz(s.to), e));
        break;
      case Kind::LocalPosition:
        entity->SetLocalPosition(LerpUnclamped(Xyz(s.from), Xyz(s.to), e));
        break;
      case Kind::PositionAxis: {
        glm::vec3 p = entity->Position();
        p[static_cast<int>(s.axis)] = s.from.x + (s.to.x - s.from.x) * e;
        entity->SetPosition(p);
        break;
      }
      case Kind::LocalPositionAxis: {
        glm::vec3 p = entity->LocalPosition();
        p[static_cast<int>(s.axis)] = s.from.x + (s.to.x - s.from.x) * e;
        entity->SetLocalPosition(p);
        break;
      }
      case Kind::Scale:
        entity->SetLocalScale(LerpUnclamped(Xyz(s.from), Xyz(s.to), e));
        break;
      case Kind::Rotation:
        entity->SetRotation(RotationAt(s, e));
        break;
      case Kind::LocalRotation:
        entity->SetLocalRotation(RotationAt(s, e));
        break;
      case Kind::LookAt:
        entity->SetRotation(SlerpAt(s.arc, e));
        break;
      case Kind::Jump: {
        glm::vec3 p = LerpUnclamped(Xyz(s.from), Xyz(s.to), e);
        // Each hop is a parabola over its share of the progress, peaking at `power`.
        if (e > 0.0f && e < 1.0f) {
          const float hops = e * static_cast<float>(s.count);
          const float f = hops - std::floor(hops);
          p.y += s.power * 4.0f * f * (1.0f - f);
        }
        entity->SetPosition(p);
        break;
      }
      case Kind::Punch: {
        // Half-swings of falling height: swing i reaches (1 - i / swings) of the punch, every
        // second one on the other side scaled by the elasticity; all end at the rest scale.
        const int swings = std::max(2, static_cast<int>(static_cast<float>(s.count) * s.duration));
        const float x = Clamp01(e) * static_cast<float>(swings);
        const float swing = std::floor(x);
        float wave = std::sin(kPi * x) * (1.0f - swing / static_cast<float>(swings));
        if (wave < 0.0f) wave *= s.elasticity;
        entity->SetLocalScale(Xyz(s.from) + s.extra * wave);
        break;
      }
      case Kind::Shake:
        entity->SetLocalRotation(s.qfrom * Euler(ShakeAt(s, e)));
        break;
      default:
        break;
    }
    return true;
  }

  // Renders slot `index` at `position`; false when it (or what it belongs to) died meanwhile.
  bool Render(std::uint32_t index, double position, bool end) {
    Slot& s = At(index);
    if (s.kind == Kind::Sequence) {
      // Its callbacks may work on the target, so a sequence stops with it.
      if (TargetGone(s)) {
        MarkDead(index);
        return false;
      }
      if (!RenderSequence(index, position, end)) return false;
    } else {
      long long loop;
      double fraction;
      LoopAt(s, position, end, loop, fraction);
      const double t = Backward(s, loop) ? 1.0 - fraction : fraction;
      if (!Apply(s, Eased(s, static_cast<float>(t)))) {
        MarkDead(index);
        return false;
      }
    }
    if (s.has_update) s.cold->on_update();
    return s.state == State::Alive;
  }

  bool RenderSequence(std::uint32_t index, double position, bool end) {
    Slot& s = At(index);
    const double d = s.duration;
    long long loop;
    double fraction;
    LoopAt(s, position, end, loop, fraction);
    const bool backward = Backward(s, loop);
    const double t = backward ? 1.0 - fraction : fraction;
    const double time = static_cast<double>(Eased(s, static_cast<float>(t))) * d;
    if (loop != s.seq_loop) {
      // Close the loop we were in, then set up the new one.
      if (!PlayTo(index, Backward(s, s.seq_loop) ? 0.0 : d)) return false;
      const double boundary = backward ? d : 0.0;
      for (Item& item : s.cold->items) {
        // In a yoyo the boundary's callbacks just ran; do not run them twice in a row.
        item.fired = s.loop_type == LoopType::Yoyo && item.child.generation == 0 && item.callback &&
                     item.start == boundary;
      }
      if (s.loop_type == LoopType::Restart) {
        // Rewind: the children's start values again, the earliest last so it wins.
        for (std::size_t i = s.cold->items.size(); i-- > 0;) {
          Item& item = s.cold->items[i];
          if (item.child.generation == 0 || item.last < 0.0) continue;
          RenderChild(item, 0.0);
          if (s.state != State::Alive) return false;
        }
      }
      s.seq_loop = loop;
      s.seq_time = boundary;
    }
    return PlayTo(index, time);
  }

  // Moves a sequence's timeline from where it was to `time`, running what it passes.
  bool PlayTo(std::uint32_t index, double time) {
    Slot& s = At(index);
    const bool forward = time >= s.seq_time;
    s.seq_time = time;
    const std::size_t n = s.cold->items.size();
    for (std::size_t k = 0; k < n; ++k) {
      Item& item = s.cold->items[forward ? k : n - 1 - k];
      if (item.child.generation == 0) {
        if (!item.callback || item.fired) continue;
        if (forward ? time >= item.start : time <= item.start) {
          item.fired = true;
          item.callback();
          if (s.state != State::Alive) return false;
        }
        continue;
      }
      if (forward && time < item.start && item.last < 0.0) continue;
      if (!forward && item.last < 0.0) continue;
      const double child_time = std::clamp(time - item.start, 0.0, item.length);
      if (child_time == item.last) continue;
      RenderChild(item, child_time);
      if (s.state != State::Alive) return false;
    }
    return true;
  }

  void RenderChild(Item& item, double child_time) {
    Slot* c = Find(item.child);
    if (c == nullptr) return;
    item.last = child_time;
    double position = child_time - c->delay;
    if (position < 0.0) {
      if (!c->started) return;
      position = 0.0;
    }
    if (!c->started && !Start(item.child.index)) return;
    const bool end = child_time >= item.length;
    if (!Render(item.child.index, position, end)) return;
    if (end && !item.fired) {
      item.fired = true;
      if (c->cold->call) c->cold->call();
      if (c->cold->on_complete) c->cold->on_complete();
    }
  }

  // ---- driving ----

  void Step(std::uint32_t index, double dt) {
    Slot& s = At(index);
    if (s.delay_elapsed < s.delay) {
      s.delay_elapsed += dt;
      if (s.delay_elapsed < s.delay) return;
      dt = s.delay_elapsed - s.delay;
    }
    if (!s.started && !Start(index)) return;
    s.position += dt;
    const double total = Total(s);
    if (s.position >= total) {
      s.position = total;
      if (Render(index, total, true)) Finish(index);
      return;
    }
    if (!Render(index, s.position, false)) return;
    long long pairs;
    if (s.loops < 0 && s.duration > 0.0f && FoldEndless(s.position, s.duration, pairs)) {
      if (s.kind == Kind::Sequence) s.seq_loop -= 2 * pairs;
    }
  }

  void CompleteSlot(std::uint32_t index) {
    Slot& s = At(index);
    if (s.state != State::Alive) return;
    LeaveLane(s);
    if (!s.started && !Start(index)) return;
    double end = Total(s);
    if (s.loops < 0) {
      const double d = s.duration;
      end = d > 0.0 ? std::max(1.0, std::ceil(s.position / d)) * d : 0.0;
    }
    s.position = end;
    if (Render(index, end, true)) Finish(index);
  }

  void KillSlot(std::uint32_t index, bool complete) {
    if (complete) {
      CompleteSlot(index);
    } else {
      MarkDead(index);
    }
  }

  // Kills the tweens of `target` inside sequence `index`, depth first.
  int KillInside(std::uint32_t index, ObjectId target, bool complete) {
    int killed = 0;
    Slot& s = At(index);
    for (std::size_t i = 0; i < s.cold->items.size() && s.state == State::Alive; ++i) {
      const TweenId child = s.cold->items[i].child;
      Slot* c = Find(child);
      if (c == nullptr) continue;
      if (c->target == target) {
        KillSlot(child.index, complete);
        ++killed;
      } else if (c->kind == Kind::Sequence) {
        killed += KillInside(child.index, target, complete);
      }
    }
    return killed;
  }

  bool TweeningInside(const Slot& s, ObjectId target) const {
    for (const Item& item : s.cold->items) {
      const Slot* c = Find(item.child);
      if (c == nullptr) continue;
      if (c->target == target) return true;
      if (c->kind == Kind::Sequence && TweeningInside(*c, target)) return true;
    }
    return false;
  }
};

// ---- Tweens -----------------------------------------------------------------------------------

Tweens::Tweens() : impl_(std::make_unique<Impl>(1, &default_ease_)) {}

Tweens::Tweens(Engine& engine) : impl_(std::make_unique<Impl>(engine.Settings().seed, &default_ease_)) {}

Tweens::~Tweens() = default;

Tween Tweens::Move(Entity& entity, glm::vec3 to, float duration) {
  TweenId id;
  impl_->NewEntityTween(id, Kind::Position, entity, duration).to = glm::vec4(to, 0.0f);
  return Tween(this, id);
}

Tween Tweens::MoveAxis(Entity& entity, Axis axis, float to, float duration) {
  TweenId id;
  Slot& s = impl_->NewEntityTween(id, Kind::PositionAxis, entity, duration);
  s.axis = axis;
  s.to.x = to;
  return Tween(this, id);
}

Tween Tweens::MoveLocal(Entity& entity, glm::vec3 to, float duration) {
  TweenId id;
  impl_->NewEntityTween(id, Kind::LocalPosition, entity, duration).to = glm::vec4(to, 0.0f);
  return Tween(this, id);
}

Tween Tweens::MoveLocalAxis(Entity& entity, Axis axis, float to, float duration) {
  TweenId id;
  Slot& s = impl_->NewEntityTween(id, Kind::LocalPositionAxis, entity, duration);
  s.axis = axis;
  s.to.x = to;
  return Tween(this, id);
}

Tween Tweens::Scale(Entity& entity, glm::vec3 to, float duration) {
  TweenId id;
  impl_->NewEntityTween(id, Kind::Scale, entity, duration).to = glm::vec4(to, 0.0f);
  return Tween(this, id);
}

Tween Tweens::Rotate(Entity& entity, glm::vec3 degrees, float duration, RotateMode mode) {
  TweenId id;
  Slot& s = impl_->NewEntityTween(id, Kind::Rotation, entity, duration);
  s.to = glm::vec4(degrees, 0.0f);
  s.rotate_mode = mode;
  return Tween(this, id);
}

Tween Tweens::RotateLocal(Entity& entity, glm::vec3 degrees, float duration, RotateMode mode) {
  TweenId id;
  Slot& s = impl_->NewEntityTween(id, Kind::LocalRotation, entity, duration);
  s.to = glm::vec4(degrees, 0.0f);
  s.rotate_mode = mode;
  return Tween(this, id);
}

Tween Tweens::LookAt(Entity& entity, glm::vec3 point, float duration, glm::vec3 up) {
  TweenId id;
  Slot& s = impl_->NewEntityTween(id, Kind::LookAt, entity, duration);
  s.to = glm::vec4(point, 0.0f);
  s.extra = up;
  return Tween(this, id);
}

Tween Tweens::Jump(Entity& entity, glm::vec3 to, float power, int jumps, float duration) {
  TweenId id;
  Slot& s = impl_->NewEntityTween(id, Kind::Jump, entity, duration);
  s.to = glm::vec4(to, 0.0f);
  s.power = power;
  s.count = std::max(1, jumps);
  return Tween(this, id);
}

Tween Tweens::PunchScale(Entity& entity, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  TweenId id;
  Slot& s = impl_->NewEntityTween(id, Kind::Punch, entity, duration);
  s.extra = punch;
  s.count = std::max(0, vibrato);
  s.elasticity = Clamp01(elasticity);
  return Tween(this, id);
}

Tween Tweens::ShakeRotation(Entity& entity, float duration, glm::vec3 strength, int vibrato, float randomness,
                            bool fade_out) {
  TweenId id;
  Slot& s = impl_->NewEntityTween(id, Kind::Shake, entity, duration);
  s.extra = strength;
  s.count = std::max(0, vibrato);
  s.randomness = randomness;
  s.fade_out = fade_out;
  return Tween(this, id);
}

Tween Tweens::ToFloat(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
  const TweenId id = impl_->Create(Kind::Float, duration);
  Slot& s = impl_->At(id.index);
  s.cold->get_float = std::move(get);
  *s.set_float = std::move(set);
  s.to.x = to;
  return Tween(this, id);
}

Tween Tweens::ToVec3(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to,
                     float duration) {
  const TweenId id = impl_->Create(Kind::Vec3, duration);
  Slot& s = impl_->At(id.index);
  s.cold->get_vec3 = std::move(get);
  s.cold->set_vec3 = std::move(set);
  s.to = glm::vec4(to, 0.0f);
  return Tween(this, id);
}

Tween Tweens::ToColor(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
  const TweenId id = impl_->Create(Kind::Colour, duration);
  Slot& s = impl_->At(id.index);
  s.cold->get_color = std::move(get);
  s.cold->set_color = std::move(set);
  s.to = {to.r, to.g, to.b, to.a};
  return Tween(this, id);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> on_value) {
  const TweenId id = impl_->Create(Kind::Float, duration);
  Slot& s = impl_->At(id.index);
  *s.set_float = std::move(on_value);
  s.from.x = from;
  s.to.x = to;
  s.has_from = true;
  return Tween(this, id);
}

TweenSequence Tweens::Sequence() {
  return TweenSequence(this, impl_->Create(Kind::Sequence, 0.0f));
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool real_time) {
  const TweenId id = impl_->Create(Kind::Callback, seconds);
  Slot& s = impl_->At(id.index);
  s.cold->call = std::move(callback);
  s.independent = real_time;
  return Tween(this, id);
}

int Tweens::Kill(ObjectId target, bool complete) {
  if (target.generation == 0) return 0;
  int killed = 0;
  // Tweens created by completion callbacks are not looked at.
  const std::size_t n = impl_->active.size();
  for (std::size_t i = 0; i < n; ++i) {
    const TweenId id = impl_->active[i].id;
    Slot* s = impl_->Find(id);
    if (s == nullptr || s->parent != kNone) continue;
    if (s->target == target) {
      impl_->KillSlot(id.index, complete);
      ++killed;
    } else if (s->kind == Kind::Sequence) {
      killed += impl_->KillInside(id.index, target, complete);
    }
  }
  return killed;
}

void Tweens::KillAll(bool complete) {
  const std::size_t n = impl_->active.size();
  for (std::size_t i = 0; i < n; ++i) {
    const TweenId id = impl_->active[i].id;
    const Slot* s = impl_->Find(id);
    if (s != nullptr && s->parent == kNone) impl_->KillSlot(id.index, complete);
  }
}

bool Tweens::IsTweening(ObjectId target) const {
  if (target.generation == 0) return false;
  for (const Runner& r : impl_->active) {
    const Slot* s = impl_->Find(r.id);
    if (s == nullptr || s->parent != kNone) continue;
    if (s->target == target) return true;
    if (s->kind == Kind::Sequence && impl_->TweeningInside(*s, target)) return true;
  }
  return false;
}

std::size_t Tweens::ActiveCount() const {
  std::size_t count = 0;
  for (const Runner& r : impl_->active) {
    const Slot* s = impl_->Find(r.id);
    if (s != nullptr && s->parent == kNone) ++count;
  }
  return count;
}

void Tweens::Advance(float scaled_delta, float unscaled_delta) {
  if (impl_->in_advance) return;
  impl_->in_advance = true;
  impl_->Flush();
  const std::size_t n = impl_->active.size();
  impl_->PlanLane(n, scaled_delta, unscaled_delta);
  for (std::size_t i = 0; i < n; ++i) {
    if (impl_->active[i].lane != Lane::None && impl_->StepInLane(i)) continue;
    const TweenId id = impl_->active[i].id;
    Slot* s = impl_->Find(id);
    if (s == nullptr || s->parent != kNone) continue;
    if (s->paused) {
      // Paused, it would never step again to notice: free its slot once its target is gone.
      if (TargetGone(*s)) impl_->MarkDead(id.index);
      continue;
    }
    const float delta = (s->independent ? unscaled_delta : scaled_delta) * s->time_scale;
    impl_->Step(id.index, static_cast<double>(delta));
    if (const Slot* after = impl_->Find(id)) impl_->EnterLane(impl_->active[i], *after);
  }
  impl_->in_advance = false;
  impl_->Flush();
}

// ---- handle operations --------------------------------------------------------------------------

bool Tweens::IsActive(TweenId id) const {
  return impl_->Find(id) != nullptr;
}

bool Tweens::IsPlaying(TweenId id) const {
  const Slot* s = impl_->Find(id);
  return s != nullptr && !s->paused;
}

void Tweens::SetEase(TweenId id, Ease ease, float overshoot) {
  if (Slot* s = impl_->Edit(id)) {
    s->ease = ease;
    s->overshoot = overshoot;
    s->use_curve = false;
  }
}

void Tweens::SetEase(TweenId id, const AnimationCurve& curve) {
  if (Slot* s = impl_->Edit(id)) {
    s->cold->curve = curve;
    s->use_curve = !curve.Empty();
  }
}

void Tweens::SetDelay(TweenId id, float seconds) {
  if (Slot* s = impl_->Edit(id)) {
    if (!s->started) s->delay = std::max(0.0f, seconds);
  }
}

void Tweens::SetLoops(TweenId id, int loops, LoopType type) {
  if (Slot* s = impl_->Edit(id)) {
    s->loops = loops < 0 ? -1 : std::max(1, loops);
    s->loop_type = type;
  }
}

void Tweens::SetRelative(TweenId id, bool relative) {
  if (Slot* s = impl_->Edit(id)) {
    if (!s->started) s->relative = relative;
  }
}

void Tweens::SetSpeedBased(TweenId id, bool speed_based) {
  if (Slot* s = impl_->Edit(id)) {
    if (!s->started) s->speed_based = speed_based;
  }
}

void Tweens::SetRealTime(TweenId id, bool independent) {
  if (Slot* s = impl_->Edit(id)) s->independent = independent;
}

void Tweens::SetTimeScale(TweenId id, float scale) {
  if (Slot* s = impl_->Edit(id)) s->time_scale = std::max(0.0f, scale);
}

void Tweens::SetTarget(TweenId id, ObjectId target) {
  if (Slot* s = impl_->Edit(id)) s->target = target;
}

void Tweens::SetOnStart(TweenId id, std::function<void()> callback) {
  if (Slot* s = impl_->Edit(id)) s->cold->on_start = std::move(callback);
}

void Tweens::SetOnUpdate(TweenId id, std::function<void()> callback) {
  if (Slot* s = impl_->Edit(id)) {
    s->has_update = static_cast<bool>(callback);
    s->cold->on_update = std::move(callback);
  }
}

void Tweens::SetOnComplete(TweenId id, std::function<void()> callback) {
  if (Slot* s = impl_->Edit(id)) s->cold->on_complete = std::move(callback);
}

void Tweens::SetPaused(TweenId id, bool paused) {
  if (Slot* s = impl_->Edit(id)) s->paused = paused;
}

void Tweens::Kill(TweenId id, bool complete) {
  if (impl_->Find(id)) impl_->KillSlot(id.index, complete);
}

void Tweens::Complete(TweenId id) {
  if (impl_->Find(id)) impl_->CompleteSlot(id.index);
}

void Tweens::SequenceInsert(TweenId sequence, TweenId child, float at, int placement) {
  Slot* s = impl_->Find(sequence);
  Slot* c = impl_->Find(child);
  if (s == nullptr || s->kind != Kind::Sequence || s->started) {
    DevLog::Warning("Tween sequence: cannot add to a sequence that is gone or already playing");
    return;
  }
  if (c == nullptr || c == s || c->parent != kNone || c->started) {
    DevLog::Warning("Tween sequence: the tween to add is gone, already playing or already in a sequence");
    return;
  }
  if (c->loops < 0) c->loops = 1;
  Item item;
  item.child = child;
  item.length = static_cast<double>(c->delay) + static_cast<double>(c->duration) * c->loops;
  switch (placement) {
    case 0:
      item.start = s->duration;
      break;
    case 1:
      item.start = s->seq_last_start;
      break;
    default:
      item.start = std::max(0.0, static_cast<double>(at));
      break;
  }
  c->parent = sequence.index;
  impl_->active_dirty = true;
  s->seq_last_start = item.start;
  s->duration = static_cast<float>(std::max(static_cast<double>(s->duration), item.start + item.length));
  const auto position = std::upper_bound(s->cold->items.begin(), s->cold->items.end(), item.start,
                                         [](double start, const Item& other) { return start < other.start; });
  s->cold->items.insert(position, std::move(item));
}

void Tweens::SequenceInterval(TweenId sequence, float seconds, bool prepend) {
  Slot* s = impl_->Find(sequence);
  if (s == nullptr || s->kind != Kind::Sequence || s->started) return;
  seconds = std::max(0.0f, seconds);
  if (prepend) {
    for (Item& item : s->cold->items) item.start += seconds;
    s->seq_last_start += seconds;
  } else {
    s->seq_last_start = s->duration;
  }
  s->duration += seconds;
}

void Tweens::SequenceCallback(TweenId sequence, std::function<void()> callback, float at, bool append) {
  Slot* s = impl_->Find(sequence);
  if (s == nullptr || s->kind != Kind::Sequence || s->started) {
    DevLog::Warning("Tween sequence: cannot add to a sequence that is gone or already playing");
    return;
  }
  Item item;
  item.start = append ? s->duration : std::max(0.0, static_cast<double>(at));
  item.callback = std::move(callback);
  s->seq_last_start = item.start;
  s->duration = static_cast<float>(std::max(static_cast<double>(s->duration), item.start));
  const auto position = std::upper_bound(s->cold->items.begin(), s->cold->items.end(), item.start,
                                         [](double start, const Item& other) { return start < other.start; });
  s->cold->items.insert(position, std::move(item));
}

float Tweens::SequenceDuration(TweenId sequence) const {
  const Slot* s = impl_->Find(sequence);
  return s != nullptr && s->kind == Kind::Sequence ? s->duration : 0.0f;
}

}  // namespace garrison
