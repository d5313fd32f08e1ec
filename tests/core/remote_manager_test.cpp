/*
 * Follows tuned values and enemy lists from a remote JSON text into RemoteManager's static getters
 * and the EnemyStatLists it is given. A test hands the JSON to Remote, then loads scene 3, whose
 * builder creates a manager that fetches during the load; the getters and lists can be read
 * straight afterwards. Since the getters are static, their values outlive an engine and are reset
 * around each fixture test. Further tests cover the list parser, a second manager after a reload,
 * the damage cheat and a component that switches its entity by a remote key.
 */
#include "core/remote_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/remote_object_enabler.h"
#include "frame_times.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/remote_config.h"

namespace garrison::core {
namespace {

// The lists and the cheat are declared before the engine, so they are destroyed after it. The
// manager holds plain pointers to them and must not outlive them.
struct RemoteManagerFixture : ::testing::Test {
  EnemyStatLists basic;
  EnemyStatLists tiny;
  EnemyStatLists troll;
  BoolRef cheat;
  Engine engine;
  // The manager built by the latest scene load. Instance() keeps giving the first one, so a
  // duplicate is reached through this handle, which reads false once its component is destroyed.
  Handle<RemoteManager> last_built;

  void SetUp() override {
    // Values fetched by an earlier test would otherwise still be in the static getters when this
    // one starts.
    RemoteManager::ResetToInitialValues();
    DevLog::Clear();
    engine.RegisterScene(3, "world", [this](Engine& e, Scene&) {
      // The callback fills in the targets while the component is being added, so the fetch made in
      // the same scene load already has lists to write to.
      last_built = &e.CreateEntity("remote").AddComponent<RemoteManager>([this](RemoteManager& m) {
        m.BasicEnemyData = &basic;
        m.TinyEnemyData = &tiny;
        m.TrollEnemyData = &troll;
        m.DamageMultiplyCheat = &cheat;
      });
    });
  }
  void TearDown() override { RemoteManager::ResetToInitialValues(); }
  // Call this before LoadScene: a manager reads the service when it is loaded, so JSON given later
  // waits for the next fetch.
  void Remote(const std::string& json) { ASSERT_TRUE(engine.Get<RemoteConfig>().LoadJsonText(json, "test")); }
};

TEST_F(RemoteManagerFixture, EmptyServiceGivesTheFetchDefaultsNotTheInitialValues) {
  // No manager exists yet, so these are the initial values. They differ from the fetch defaults on
  // purpose: 180 here becomes 150 after a load with no remote data, and the third worker goes from
  // on to off.
  EXPECT_EQ(RemoteManager::InterstitialCooldown(), 180.0f);
  EXPECT_EQ(RemoteManager::FirstInterstitialTime(), 300.0f);
  EXPECT_EQ(RemoteManager::UnlockableAreaGemCostMultiplier(), 1.0f);
  EXPECT_TRUE(RemoteManager::IsBase1ThirdWorkerOn());
  EXPECT_TRUE(RemoteManager::PowerUpOrderList().empty());

  engine.LoadScene(3);
  EXPECT_EQ(RemoteManager::InterstitialCooldown(), 150.0f);
  EXPECT_EQ(RemoteManager::FirstInterstitialTime(), 150.0f);
  EXPECT_EQ(RemoteManager::UnlockableAreaGemCostMultiplier(), 2.0f);
  EXPECT_FALSE(RemoteManager::IsBase1ThirdWorkerOn());
  EXPECT_EQ(RemoteManager::PowerUpOrderList(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(RemoteManager::TurretFireRate(), 0.15f);
  EXPECT_EQ(RemoteManager::BanknoteValue(), 5);
  EXPECT_EQ(RemoteManager::RewardedAreaActivationTime(), 1.75f);
  EXPECT_EQ(RemoteManager::ProbabilityOfEnemyWalkingToUnlockedTurret(), 75);
  EXPECT_EQ(RemoteManager::PowerUpInterval(), 120.0f);
  EXPECT_EQ(basic.AttackDamages, (std::vector<int>{10, 10}));
  EXPECT_EQ(basic.Healths, (std::vector<int>{100, 100}));
  EXPECT_EQ(tiny.AttackDamages, (std::vector<int>{5, 5}));
  EXPECT_EQ(tiny.Healths, (std::vector<int>{50, 50}));
  EXPECT_EQ(troll.AttackDamages, (std::vector<int>{25, 25}));
  EXPECT_EQ(troll.Healths, (std::vector<int>{200, 200}));
  EXPECT_EQ(RemoteManager::Instance()->GetEntity().Name(), "remote");
  EXPECT_TRUE(RemoteManager::Instance()->GetEntity().SurvivesSceneLoad());
}

TEST_F(RemoteManagerFixture, RemoteValuesAndEnemyLists) {
  // The fire rate is sent as the text "0.3" and still reads as a float, so a number may arrive in
  // quotes. Lists arrive as one comma-separated string.
  Remote(R"({"BANKNOTE_VALUE": 7, "TURRET_FIRE_RATE": "0.3", "IS_SOUNDS_ACTIVE": false,
             "UNLOCKABLE_AREA_MONEY_COST_MULTIPLIER": 0, "BASIC_ENEMY_HEALTH": "100,150,220",
             "POWER_UP_ORDER": "3,1"})");
  engine.LoadScene(3);
  EXPECT_EQ(RemoteManager::BanknoteValue(), 7);
  EXPECT_EQ(RemoteManager::TurretFireRate(), 0.3f);
  EXPECT_FALSE(RemoteManager::IsSoundsActive());
  EXPECT_EQ(RemoteManager::UnlockableAreaMoneyCostMultiplier(), 0.0f) << "no range limits";
  EXPECT_EQ(RemoteManager::PowerUpOrderList(), (std::vector<int>{3, 1}));
  EXPECT_EQ(basic.Healths, (std::vector<int>{100, 150, 220}));
  // The damage key is not in the JSON, so this list takes its default while the health list takes
  // three entries. The two lists are fetched separately and may differ in length.
  EXPECT_EQ(basic.AttackDamages, (std::vector<int>{10, 10}));
}

// A remote value for each tuned value that differs from its fetch default, and what the
// getter must then give: proves each key reaches its own value, read as the value's own type.
template <class T>
std::pair<std::string, T> DistinctRemoteValue(int index, TunedFetchDefault<T> fetch_default) {
  // Index 4 gives the text "4.5" and the value 4.5f. Halves of small numbers are exact in a float,
  // so the check can compare with plain equality.
  if constexpr (std::is_same_v<T, float>) {
    return {std::to_string(index) + ".5", static_cast<float>(index) + 0.5f};
  } else if constexpr (std::is_same_v<T, int>) {
    // Index 4 gives 1004, a number that no other row of the table sends.
    return {std::to_string(1000 + index), 1000 + index};
  } else if constexpr (std::is_same_v<T, bool>) {
    // The only value that differs from a bool's default is its opposite, so the index plays no
    // part here.
    return {fetch_default ? "false" : "true", !fetch_default};
  } else {
    // The text carries its own quotes because it is pasted into the JSON as it stands: index 4
    // sends "4,7" in quotes and expects the list 4, 7.
    return {"\"" + std::to_string(index) + ",7\"", std::vector<int>{index, 7}};
  }
}

TEST_F(RemoteManagerFixture, EveryTunedValueReadsItsOwnKey) {
  std::string json = "{";
  int index = 0;
// Expanded once for each row of the table. The comma goes before the second and later entries, so
// the text has none at its end, and index counts the rows.
#define GARRISON_WRITE_REMOTE(Type, Name, initial, key, fetch_default)    \
  json += std::string(index > 0 ? "," : "") + "\"" + key +                \
          "\": " + DistinctRemoteValue<Type>(index, fetch_default).first; \
  ++index;
  GARRISON_REMOTE_TUNED_VALUES(GARRISON_WRITE_REMOTE)
#undef GARRISON_WRITE_REMOTE
  Remote(json + "}");
  engine.LoadScene(3);
  // Counting starts again so that a row is checked against the value written for that same row.
  // Both passes walk the same table and must raise index once per row.
  index = 0;
#define GARRISON_CHECK_TUNED(Type, Name, initial, key, fetch_default)                      \
  EXPECT_EQ(RemoteManager::Name(), DistinctRemoteValue<Type>(index, fetch_default).second) \
      << #Name " from " key;                                                               \
  ++index;
  GARRISON_REMOTE_TUNED_VALUES(GARRISON_CHECK_TUNED)
#undef GARRISON_CHECK_TUNED
  EXPECT_EQ(index, 31);

  RemoteManager::ResetToInitialValues();
  EXPECT_EQ(RemoteManager::InterstitialCooldown(), 180.0f) << "back to the initial, not the fetch default";
  EXPECT_TRUE(RemoteManager::PowerUpOrderList().empty());
}

TEST_F(RemoteManagerFixture, FetchesInTableOrder) {
  if (!DevLog::Enabled()) GTEST_SKIP() << "the order is read from the development log";
  // Every key holds a value no read accepts, so each fetch leaves one warning naming its key.
  std::vector<std::string> order;
  // The expected order is the whole table of single values first, then the six enemy lists, with
  // damage before health for each enemy kind.
  for (const TunedValueKey& tuned : REMOTE_TUNED_VALUE_KEYS) order.push_back(tuned.key);
  EXPECT_EQ(order.size(), 31u);
  for (const char* list_key : {"BASIC_ENEMY_DAMAGE", "BASIC_ENEMY_HEALTH", "TINY_ENEMY_DAMAGE",
                               "TINY_ENEMY_HEALTH", "TROLL_ENEMY_DAMAGE", "TROLL_ENEMY_HEALTH"})
    order.push_back(list_key);
  std::string json = "{";
  // Once the text is longer than its opening brace, an entry is already there and a comma is
  // needed before the next.
  for (const std::string& key : order) json += (json.size() > 1 ? ",\"" : "\"") + key + "\": [1]";
  Remote(json + "}");
  // Drops what loading the JSON may have logged, so the lines read below come from the fetches of
  // the scene load.
  DevLog::Clear();
  engine.LoadScene(3);
  std::vector<std::string> fetched;
  for (const LogLine& line : DevLog::Lines()) {
    // The searched text is five characters long, hence the 5 below. In "key 'BANKNOTE_VALUE'" the
    // start is 0 and the closing quote is at 19, so 19 - 0 - 5 = 14 characters are taken, which is
    // the bare key.
    const std::size_t start = line.text.find("key '");
    if (start == std::string::npos) continue;
    const std::size_t end = line.text.find('\'', start + 5);
    fetched.push_back(line.text.substr(start + 5, end - start - 5));
  }
  // Comparing whole lists also catches a key that is missing or that warned twice.
  EXPECT_EQ(fetched, order);
}

// A parsed value of nullopt means that the whole list is refused; bad_piece is compared in that
// case alone.
struct ListCase {
  const char* text;
  std::optional<std::vector<int>> parsed;
  const char* bad_piece;  // the piece named in the warning
  const char* why;
};

// A piece must be written as the remote service writes a whole number, so that "5" means the same
// in a list as in a single value.
TEST(RemoteListTest, ParsingIsStrict) {
  // One bad piece refuses the whole text, even when the pieces before it are good, as in "1,x".
  // The two long numbers sit on either side of the int32 limit: 2147483647 parses and 2147483648
  // does not.
  const ListCase cases[] = {
      {"1,2,3,4", std::vector<int>{1, 2, 3, 4}, "", "plain list"},
      {"7", std::vector<int>{7}, "", "a single piece"},
      {"-5,0", std::vector<int>{-5, 0}, "", "negative and zero"},
      {"2147483647", std::vector<int>{2147483647}, "", "largest int32"},
      {"", std::nullopt, "", "empty text has one empty piece"},
      {"1,,2", std::nullopt, "", "empty piece in the middle"},
      {"1,2,", std::nullopt, "", "trailing comma"},
      {"100, 150", std::nullopt, " 150", "a space is not part of a decimal integer"},
      {"+6", std::nullopt, "+6", "no plus sign, as with single remote numbers"},
      {"1,x", std::nullopt, "x", "not a number"},
      {"1.5", std::nullopt, "1.5", "not an integer"},
      {"12abc,3", std::nullopt, "12abc", "trailing garbage"},
      {"2147483648", std::nullopt, "2147483648", "beyond int32"},
      {"1;2", std::nullopt, "1;2", "wrong separator"},
  };
  for (const ListCase& c : cases) {
    // Several cases expect an empty bad piece. Starting from another text shows that the parser
    // really wrote the empty one.
    std::string bad_piece = "unset";
    EXPECT_EQ(RemoteManager::ParseIntList(c.text, &bad_piece), c.parsed) << c.text << ": " << c.why;
    if (!c.parsed) {
      EXPECT_EQ(bad_piece, c.bad_piece) << c.text << ": " << c.why;
    }
  }
}

TEST_F(RemoteManagerFixture, MalformedListWarnsAndFallsBackToTheDefaultList) {
  // The second health piece ends in the letter O, not a zero. The empty power-up text counts as a
  // value that is present but malformed, so it warns as well.
  Remote(R"({"TINY_ENEMY_HEALTH": "50,6O", "POWER_UP_ORDER": "", "TROLL_ENEMY_DAMAGE": "30,40"})");
  engine.LoadScene(3);
  EXPECT_EQ(tiny.Healths, (std::vector<int>{50, 50})) << "the whole default, not the good pieces";
  EXPECT_EQ(RemoteManager::PowerUpOrderList(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(troll.AttackDamages, (std::vector<int>{30, 40})) << "a bad list does not spoil the others";
  if (DevLog::Enabled()) {
    EXPECT_TRUE(DevLog::Contains(
        R"(Remote list TINY_ENEMY_HEALTH = "50,6O": piece "6O" is not a decimal integer; using the default list "50,50")"));
    EXPECT_TRUE(DevLog::Contains(
        R"(Remote list POWER_UP_ORDER = "": piece "" is not a decimal integer; using the default list "1,2,3,4")"));
    // A list that parses leaves no line naming its key.
    EXPECT_FALSE(DevLog::Contains("TROLL_ENEMY_DAMAGE"));
  }
}

TEST_F(RemoteManagerFixture, AnEnemyHealthOfZeroOrADamageBelowZeroFallsBackToTheDefaultList) {
  // These texts all parse as integers; the limits are a separate check on the parsed entries. A
  // health must be at least 1 and a damage must not be negative, and one entry out of range costs
  // the whole list.
  Remote(R"({"BASIC_ENEMY_HEALTH": "100,0", "TINY_ENEMY_DAMAGE": "5,-2", "TROLL_ENEMY_HEALTH": "300,1"})");
  engine.LoadScene(3);
  EXPECT_EQ(basic.Healths, (std::vector<int>{100, 100})) << "an enemy born dead would clog the alive cap";
  EXPECT_EQ(tiny.AttackDamages, (std::vector<int>{5, 5})) << "a strike must not heal";
  EXPECT_EQ(troll.Healths, (std::vector<int>{300, 1})) << "1 is a living enemy";
  if (DevLog::Enabled()) {
    EXPECT_TRUE(DevLog::Contains(
        R"(Remote list BASIC_ENEMY_HEALTH: entry 0 is below 1; using the default list "100,100")"));
  }
}

TEST_F(RemoteManagerFixture, ReloadFetchesAgainAndTheDuplicateRemovesItself) {
  // Asks for the scene from inside a running frame, as game code would. The flag is cleared as it
  // is read, so one request gives one load.
  struct Loader : Component {
    bool load = false;
    void OnTick() override {
      if (std::exchange(load, false)) GetEngine().LoadScene(3);
    }
  };
  engine.LoadScene(3);
  RemoteManager* first = RemoteManager::Instance();
  ASSERT_NE(first, nullptr);
  Loader& loader = engine.CreateEntity("loader").AddComponent<Loader>();
  // The loader belongs to the scene being replaced and would otherwise go with it.
  engine.MarkSurvivesLoad(loader.GetEntity());
  Remote(R"({"BANKNOTE_VALUE": 9})");
  loader.load = true;
  engine.Step(kEighthSecondFrame);  // the load happens at the end of this frame
  EXPECT_EQ(RemoteManager::BanknoteValue(), 9) << "the duplicate fetched";
  const Handle<RemoteManager> duplicate = last_built;
  // The duplicate must live long enough to fetch, so its handle is still valid here; the next Step
  // runs its first frame and removes it.
  ASSERT_TRUE(duplicate) << "removed only at the end of its first frame";
  EXPECT_NE(duplicate.Get(), first);
  engine.Step(kEighthSecondFrame);
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(engine.FindAll<RemoteManager>().size(), 1u);
  EXPECT_EQ(RemoteManager::Instance(), first);
}

TEST_F(RemoteManagerFixture, DamageCheatOverridesTheRemoteMultiplier) {
  // The switch is on before the manager exists. Starting the manager turns it off, and that write
  // must leave the fetched 1.5 in place.
  cheat.SetValue(true);
  Remote(R"({"PLAYER_DAMAGE_MULTIPLIER": 1.5})");
  engine.LoadScene(3);
  EXPECT_FALSE(cheat.Value()) << "switched off when the manager starts";
  EXPECT_EQ(RemoteManager::PlayerDamageMultiplier(), 1.5f);
  cheat.SetValue(true);
  // The getter changes at once with the switch, without a frame in between. Switching off writes
  // 1.0 and does not look up the remote value again.
  EXPECT_EQ(RemoteManager::PlayerDamageMultiplier(), 1000.0f);
  cheat.SetValue(false);
  EXPECT_EQ(RemoteManager::PlayerDamageMultiplier(), 1.0f) << "the fetched 1.5 is not restored";
}

// The reloaded scene's manager switches the cheat off again; the surviving manager hears that
// write too and must not throw away the multiplier that was just fetched.
TEST_F(RemoteManagerFixture, ReloadKeepsTheFetchedDamageMultiplier) {
  Remote(R"({"PLAYER_DAMAGE_MULTIPLIER": 1.5})");
  engine.LoadScene(3);
  ASSERT_EQ(RemoteManager::PlayerDamageMultiplier(), 1.5f);
  engine.LoadScene(3);  // a second manager fetches again and then resets the cheat
  // Gives the duplicate its first frame, at the end of which it is removed. From here on, only the
  // surviving manager can answer the switch.
  engine.Step(kEighthSecondFrame);
  EXPECT_FALSE(cheat.Value());
  EXPECT_EQ(RemoteManager::PlayerDamageMultiplier(), 1.5f);

  cheat.SetValue(true);  // the survivor still answers the switch
  EXPECT_EQ(RemoteManager::PlayerDamageMultiplier(), 1000.0f);
  cheat.SetValue(false);
  EXPECT_EQ(RemoteManager::PlayerDamageMultiplier(), 1.0f);
}

TEST_F(RemoteManagerFixture, ObjectEnabler) {
  Remote(R"({"SHOW_SHOP": false})");
  struct Case {
    const char* key;
    bool default_value;
    bool start_on_awake;
    bool active_after;
  };
  // MISSING is not in the JSON, so Default decides. SHOW_SHOP is there as false and wins over a
  // Default of true, but with StartOnAwake off the key is not applied and the entity stays active.
  const Case cases[] = {
      {"MISSING", true, true, true},
      {"MISSING", false, true, false},
      {"SHOW_SHOP", true, true, false},
      {"SHOW_SHOP", true, false, true},
  };
  for (const Case& c : cases) {
    // Created inactive so that the key and both flags are set before SetActive(true) wakes the
    // component; an entity active from the start could read them too early.
    Entity& entity = engine.CreateEntity("shop", nullptr, false);
    entity.AddComponent<RemoteObjectEnabler>([&](RemoteObjectEnabler& r) {
      r.RemoteKeyString = c.key;
      r.Default = c.default_value;
      r.StartOnAwake = c.start_on_awake;
    });
    entity.SetActive(true);
    EXPECT_EQ(entity.ActiveSelf(), c.active_after) << c.key << " default " << c.default_value;
  }
}

}  // namespace
}  // namespace garrison::core
