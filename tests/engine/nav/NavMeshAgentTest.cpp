// NavMeshAgent: walking around obstacles, exact arrival, pending paths, stops, time scale, long
// frames, and destinations set again while walking (a chase), each for an agent that avoids
// others (steered by the crowd) and one that does not (walking its path itself); agents that
// avoid no one as obstacles to those that do; routes replanned only across rebuilt tiles; steps
// that end on the seam between two tiles.
#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Time.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshObstacle.h"
#include "tests/engine/nav/NavTestScene.h"

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshPathStatus;
using engine::Vector3;
using navtest::Floor;
using navtest::Wall;

namespace {

class WallScene : public navtest::NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        // A wall across the direct line from (-5, 0, 0) to (5, 0, 0).
        ASSERT_TRUE(NavMesh::Build({Floor(), Wall({0, 1, 0}, {1, 2, 8})}));
    }
};

// Agents that avoid others (the parameter true) or not.
template <class Scene>
class EitherWalker : public Scene, public ::testing::WithParamInterface<bool> {
protected:
    NavMeshAgent* MakeAgent(Vector3 at, const char* name = "Agent") {
        NavMeshAgent* a = Scene::MakeAgent(at, name);
        a->avoidAgents = this->GetParam();
        return a;
    }
};

std::string WalkerName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Avoiding" : "NotAvoiding";
}

using AgentWalk = EitherWalker<WallScene>;
INSTANTIATE_TEST_SUITE_P(Walkers, AgentWalk, ::testing::Bool(), WalkerName);
// Walks with agents chosen by each test.
using AgentCrowd = WallScene;

void ExpectStandsOn(const NavMeshAgent* a, Vector3 p) {
    Vector3 at = a->transform()->position();
    EXPECT_NEAR(at.x, p.x, 0.01f);
    EXPECT_NEAR(at.y, p.y, 0.01f);
    EXPECT_NEAR(at.z, p.z, 0.01f);
}

TEST_P(AgentWalk, WalksAroundTheWallAndStandsExactlyOnTheDestination) {
    NavMeshAgent* a = MakeAgent({-5, 0, 0});
    ASSERT_TRUE(a->isOnNavMesh());
    const Vector3 target{5, 0, 0.3f};
    ASSERT_TRUE(a->SetDestination(target));
    float furthestZ = 0;
    for (int i = 0; i < 60 * 20 && (a->pathPending() || a->hasPath()); ++i) {
        Step();
        Vector3 p = a->transform()->position();
        furthestZ = std::max(furthestZ, std::fabs(p.z));
        // Never through the wall (half width 0.5) nor its radius of clearance.
        if (std::fabs(p.z) < 4.0f) {
            EXPECT_GT(std::fabs(p.x), 0.5f + 0.4f) << "at z " << p.z;
        }
    }
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->pathPending());
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(a->remainingDistance(), 0.0f, 0.01f);
    EXPECT_GT(furthestZ, 4.0f);  // went round an end of the wall
    ExpectStandsOn(a, target);
    // It stays there, and the crowd leaves its transform alone.
    const uint64_t version = a->transform()->version();
    Step(30);
    ExpectStandsOn(a, target);
    EXPECT_EQ(a->transform()->version(), version);
    EXPECT_NEAR(a->velocity().magnitude(), 0.0f, 1e-4f);
}

TEST_P(AgentWalk, ADestinationIsPendingUntilTheNextStepAndNeverReportsAStaleDistance) {
    NavMeshAgent* a = MakeAgent({-5, 0, -6});
    ASSERT_TRUE(a->SetDestination({-3, 0, -6}));
    EXPECT_TRUE(a->pathPending());
    EXPECT_TRUE(std::isinf(a->remainingDistance()));
    WalkUntilArrived(a);
    EXPECT_FALSE(a->hasPath());
    EXPECT_NEAR(a->remainingDistance(), 0.0f, 1e-4f);

    // A new destination right after arriving: no stale 0 left over from the old walk.
    ASSERT_TRUE(a->SetDestination({5, 0, -6}));
    EXPECT_TRUE(a->pathPending());
    EXPECT_GT(a->remainingDistance(), 0.5f);
    Step();
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    EXPECT_NEAR(a->remainingDistance(), 8.0f, 0.3f);
}

TEST_P(AgentWalk, AWalkToItsOwnPositionArrivesOnTheFirstStep) {
    NavMeshAgent* a = MakeAgent({-5, 0, 2});
    ASSERT_TRUE(a->SetDestination({-5, 0, 2}));
    Step();
    EXPECT_FALSE(a->pathPending());
    EXPECT_FALSE(a->hasPath());
    ExpectStandsOn(a, {-5, 0, 2});
}

TEST_P(AgentWalk, AnUnreachableDestinationGivesAPartialOrInvalidPath) {
    // A closed room around (7, 0, 7).
    ASSERT_TRUE(
        NavMesh::Build({Floor(), Wall({7, 1, 5}, {5, 2, 0.4f}), Wall({7, 1, 9}, {5, 2, 0.4f}),
                        Wall({5, 1, 7}, {0.4f, 2, 5}), Wall({9, 1, 7}, {0.4f, 2, 5})}));
    NavMeshAgent* a = MakeAgent({-5, 0, 0});
    engine::NavMeshPath path;
    EXPECT_TRUE(a->CalculatePath({7, 0, 7}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);

    ASSERT_TRUE(a->SetDestination({7, 0, 7}));
    Step();
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
    WalkUntilArrived(a);
    Vector3 p = a->transform()->position();
    EXPECT_GT(Vector3::Distance(p, {7, 0, 7}), 1.5f);  // stopped outside the room
    EXPECT_LT(Vector3::Distance(p, {7, 0, 7}), 4.5f);

    // Far off the mesh: no path at all.
    EXPECT_FALSE(a->CalculatePath({60, 0, 60}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    ASSERT_TRUE(a->SetDestination({60, 0, 60}));
    Step();
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(a->hasPath());
}

TEST_P(AgentWalk, TimeScaleZeroFreezesAgents) {
    NavMeshAgent* a = MakeAgent({-5, 0, -6});
    ASSERT_TRUE(a->SetDestination({5, 0, -6}));
    Step(10);
    Vector3 before = a->transform()->position();
    engine::Time::SetTimeScale(0);
    Step(60);
    EXPECT_EQ(a->transform()->position(), before);
    EXPECT_TRUE(a->hasPath());
    engine::Time::SetTimeScale(1);
    Step(10);
    EXPECT_GT(a->transform()->position().x, before.x + 0.1f);
}

TEST_P(AgentWalk, ALongFrameDoesNotScatterTheCrowd) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 12; ++i) {
        agents.push_back(MakeAgent({-7.0f + 0.9f * static_cast<float>(i % 4), 0,
                                    -6.0f + 0.9f * static_cast<float>(i / 4)}));
        ASSERT_TRUE(agents.back()->SetDestination({6, 0, 6}));
    }
    Step(5);
    std::vector<Vector3> before;
    for (auto* a : agents) before.push_back(a->transform()->position());
    engine::NavCrowd::Step(30.0f);  // a frame after a long pause, unclamped
    for (size_t i = 0; i < agents.size(); ++i) {
        Vector3 p = agents[i]->transform()->position();
        float moved = Vector3::Distance(p, before[i]);
        EXPECT_LE(moved, 3.5f * engine::Time::maximumDeltaTime + 0.3f) << "agent " << i;
        EXPECT_TRUE(agents[i]->isOnNavMesh());
        EXPECT_LT(std::fabs(p.x), 10.0f);
        EXPECT_LT(std::fabs(p.z), 10.0f);
    }
}

TEST_P(AgentWalk, StoppedAgentsHoldTheirPlaceAndResumeTheirPath) {
    NavMeshAgent* a = MakeAgent({-5, 0, -6});
    ASSERT_TRUE(a->SetDestination({5, 0, -6}));
    Step(20);
    a->isStopped = true;
    Step();
    Vector3 held = a->transform()->position();
    Step(30);
    EXPECT_EQ(a->transform()->position(), held);
    EXPECT_TRUE(a->hasPath());
    a->isStopped = false;
    WalkUntilArrived(a);
    ExpectStandsOn(a, {5, 0, -6});
}

// While some walk, the crowd's step leaves out the agents that stand (stopped on a route, or
// arrived): the stopped one holds its place and resumes its route, the one that arrived sets
// off to its next destination, and the walker arrives meanwhile.
TEST_F(AgentCrowd, StandingAgentsSetOffAgainWhileOthersWalk) {
    NavMeshAgent* stopped = MakeAgent({-5, 0, -6}, "Stopped");
    NavMeshAgent* arrived = MakeAgent({-5, 0, 6}, "Arrived");
    NavMeshAgent* walker = MakeAgent({5, 0, -7}, "Walker");
    for (NavMeshAgent* a : {stopped, arrived, walker}) a->avoidAgents = false;
    ASSERT_TRUE(stopped->SetDestination({5, 0, -5}));
    Step(20);
    stopped->isStopped = true;
    Step();
    const Vector3 held = stopped->transform()->position();
    ASSERT_TRUE(walker->SetDestination({-6, 0, 7}));
    WalkUntilArrived(walker);
    ExpectStandsOn(walker, {-6, 0, 7});
    EXPECT_EQ(stopped->transform()->position(), held);
    EXPECT_TRUE(stopped->hasPath());
    ExpectStandsOn(arrived, {-5, 0, 6});

    stopped->isStopped = false;
    ASSERT_TRUE(arrived->SetDestination({5, 0, 6}));
    ASSERT_TRUE(walker->SetDestination({6, 0, -7}));
    for (int i = 0; i < 60 * 20 && (stopped->hasPath() || arrived->hasPath() || walker->hasPath() ||
                                    arrived->pathPending());
         ++i)
        Step();
    ExpectStandsOn(stopped, {5, 0, -5});
    ExpectStandsOn(arrived, {5, 0, 6});
    ExpectStandsOn(walker, {6, 0, -7});
}

TEST_P(AgentWalk, WarpMovesWithoutWalkingAndResetPathStops) {
    NavMeshAgent* a = MakeAgent({-5, 0, -6});
    ASSERT_TRUE(a->SetDestination({5, 0, -6}));
    Step(5);
    EXPECT_TRUE(a->Warp({6, 0, 6}));
    EXPECT_FALSE(a->hasPath());
    ExpectStandsOn(a, {6, 0, 6});
    Step(10);
    ExpectStandsOn(a, {6, 0, 6});
    EXPECT_FALSE(a->Warp({80, 0, 80}));

    ASSERT_TRUE(a->SetDestination({-6, 0, 6}));
    Step(10);
    a->ResetPath();
    Vector3 held = a->transform()->position();
    Step(10);
    EXPECT_EQ(a->transform()->position(), held);
    EXPECT_EQ(a->remainingDistance(), 0.0f);
}

TEST_P(AgentWalk, StoppingDistanceStopsShortOfTheDestination) {
    NavMeshAgent* a = MakeAgent({-5, 0, -6});
    a->stoppingDistance = 1.0f;
    ASSERT_TRUE(a->SetDestination({5, 0, -6}));
    WalkUntilArrived(a);
    EXPECT_NEAR(a->transform()->position().x, 4.0f, 0.05f);
}

TEST_P(AgentWalk, AgentsOffTheMeshRefuseDestinationsAndDisabledAgentsLeaveTheCrowd) {
    engine::LogCapture log;
    NavMeshAgent* off = MakeAgent({50, 0, 50});
    EXPECT_FALSE(off->isOnNavMesh());
    EXPECT_FALSE(off->SetDestination({0, 0, -6}));
    EXPECT_TRUE(log.Contains("SetDestination"));

    NavMeshAgent* a = MakeAgent({-5, 0, -6});
    ASSERT_TRUE(a->SetDestination({5, 0, -6}));
    Step(10);
    a->SetEnabled(false);
    EXPECT_FALSE(a->isOnNavMesh());
    Vector3 held = a->transform()->position();
    Step(10);
    EXPECT_EQ(a->transform()->position(), held);
}

TEST_P(AgentWalk, RotationFollowsTheWalkingDirection) {
    NavMeshAgent* a = MakeAgent({-5, 0, -6});
    a->angularSpeed = 720;
    ASSERT_TRUE(a->SetDestination({5, 0, -6}));
    Step(30);
    Vector3 fwd = a->transform()->forward();
    EXPECT_GT(fwd.x, 0.9f);
}

// A 60 x 20 m open floor: room to chase along the x axis.
class OpenFloor : public navtest::NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        ASSERT_TRUE(NavMesh::Build({Floor(60, 20)}));
    }
    static constexpr float kDt = 1.0f / 60.0f;

    // Walks to the target, setting it again every `period` seconds (never when negative);
    // returns the seconds until arrival.
    static float WalkReaiming(NavMeshAgent* a, Vector3 target, float period) {
        a->SetDestination(target);
        float t = 0, since = 0;
        while (t < 20) {
            Step(1, kDt);
            t += kDt;
            since += kDt;
            if (!a->pathPending() && !a->hasPath()) break;
            if (period >= 0 && since >= period - 1e-4f) {
                a->SetDestination(target);
                since = 0;
            }
        }
        return t;
    }
};
using AgentReaim = EitherWalker<OpenFloor>;
INSTANTIATE_TEST_SUITE_P(Walkers, AgentReaim, ::testing::Bool(), WalkerName);

TEST_P(AgentReaim, ADestinationSetAgainAndAgainArrivesAsSoonAsOneSetOnce) {
    NavMeshAgent* once = MakeAgent({-5, 0, -5});
    once->speed = 4;
    const float single = WalkReaiming(once, {5, 0, -5}, -1);
    // 10 m at 4 m/s, plus speeding up and braking at 8 m/s².
    EXPECT_LT(single, 10.0f / 4.0f + 4.0f / 8.0f + 2 * kDt);
    for (float period : {0.0f, 0.1f}) {
        NavMeshAgent* a = MakeAgent({-5, 0, 5});
        a->speed = 4;
        const float t = WalkReaiming(a, {5, 0, 5}, period);
        EXPECT_NEAR(t, single, 2 * kDt) << "set again every " << period << " s";
        ExpectStandsOn(a, {5, 0, 5});
        engine::Object::DestroyImmediate(a->gameObject());
    }
}

TEST_P(AgentReaim, AChaserAimingAtAMovingTargetClosesOnItAndStandsOnItWhenItStops) {
    for (float period : {0.0f, 0.1f}) {
        NavMeshAgent* car = MakeAgent({-28, 0, 0});
        car->speed = 5;
        Vector3 thief{-24, 0, 0};
        float since = period, closest = std::numeric_limits<float>::infinity();
        for (float t = 0; t < 10; t += kDt) {
            if (since >= period - 1e-4f) {
                ASSERT_TRUE(car->SetDestination(thief));
                since = 0;
            }
            Step(1, kDt);
            since += kDt;
            thief.x += 4 * kDt;
            Vector3 p = car->transform()->position();
            EXPECT_LT(p.x, thief.x) << "overtook the target at " << t << " s";
            closest = std::min(closest, Vector3::Distance(p, thief));
        }
        EXPECT_LT(closest, 1.5f) << "aiming every " << period << " s";
        ASSERT_TRUE(car->SetDestination(thief));
        WalkUntilArrived(car, 5);
        ExpectStandsOn(car, thief);
        engine::Object::DestroyImmediate(car->gameObject());
    }
}

// Two tiles side by side each round the vertices of their shared border from their own origin, so
// the border may lie a float step or two further in the right tile than in the left one. A point
// exactly on the left tile's border is then inside neither tile's polygons, and Detour's move to
// it keeps the agent where it was, or, when the polygons it looks at have a wall edge, puts it on
// the nearest one; kept, a walker at full speed is kept again every frame, as its next step is
// the same. On both floors below the border between the middle tile and the one to its right has
// such a gap, at x -6.77. Walkers at full speed from the first frame (a huge acceleration) start
// one float step apart, so that a step of one of them ends exactly in the gap, and all must cross
// the border on their straight line, a step a frame: the crowd's step, and the braked approach
// when the destination lies just past the border.
class AgentSeam : public navtest::NavTest {
protected:
    struct Border {
        float left, right;  // x of the border in the middle tile and in the one to its right
    };

    static std::optional<Border> GapInTheBorder() {
        const dtNavMesh* mesh = NavMesh::Detour();
        const dtMeshTile* left = mesh ? mesh->getTileAt(1, 1, 0) : nullptr;
        const dtMeshTile* right = mesh ? mesh->getTileAt(2, 1, 0) : nullptr;
        if (!left || !right || !left->header || !right->header) return std::nullopt;
        Border b{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
        for (int i = 0; i < left->header->vertCount; ++i)
            b.left = std::max(b.left, left->verts[i * 3]);
        for (int i = 0; i < right->header->vertCount; ++i)
            b.right = std::min(b.right, right->verts[i * 3]);
        if (b.left < b.right) return b;
        return std::nullopt;
    }

    // A walk across the border: from `stepsShort` steps short of it to `beyond` past it.
    struct Walk {
        const char* name;
        int stepsShort;
        float beyond, radius;
    };

    // Walks across the border from 400 starts; returns the walkers that did not get across on
    // their line (the first three reported).
    static int WalkersThatFailToCross(Border border, const Walk& walk, bool avoid) {
        NavMeshAgent* a = MakeAgent({border.left - 2, 0, 0});
        a->avoidAgents = avoid;
        a->acceleration = 1e4f;
        a->radius = walk.radius;
        const float dt = 1.0f / 60.0f;
        constexpr float kInf = std::numeric_limits<float>::infinity();
        // From the steps short of the border, 200 float steps either way.
        float start = border.left - static_cast<float>(walk.stepsShort) * a->speed * dt;
        for (int i = 0; i < 200; ++i) start = std::nextafter(start, -kInf);
        int failed = 0;
        for (int i = 0; i < 400; ++i, start = std::nextafter(start, kInf)) {
            EXPECT_TRUE(a->Warp({start, 0, 0}));
            EXPECT_EQ(a->transform()->position().x, start);
            EXPECT_TRUE(a->SetDestination({border.right + walk.beyond, 0, 0}));
            float offLine = 0, longestStep = 0;
            for (int frame = 0; frame < 20; ++frame) {  // some 1.2 m
                const Vector3 before = a->transform()->position();
                Step(1, dt);
                const Vector3 p = a->transform()->position();
                offLine = std::max(offLine, std::fabs(p.z));
                longestStep = std::max(longestStep, Vector3::Distance(p, before));
            }
            const float x = a->transform()->position().x;
            const bool jumped = offLine > 0.01f || longestStep > a->speed * dt + 0.01f;
            if ((x <= border.right || jumped) && ++failed <= 3)
                ADD_FAILURE() << "from x " << start << ": at x " << x << ", " << offLine
                              << " m off its line, longest step " << longestStep << " m (border at "
                              << border.left << " / " << border.right << ")";
        }
        engine::Object::DestroyImmediate(a->gameObject());
        return failed;
    }
};

TEST_F(AgentSeam, WalkersWhoseStepEndsInTheGapBetweenTwoTilesCrossOnTheirLine) {
    struct Case {
        const char* name;
        float width, centerX;  // of the floor, 31 m deep (three tiles)
    };
    const Case cases[] = {
        {"four tiles wide: no wall about the border (a walker stood still)", 42, -7.1f},
        {"three tiles wide: the right tile's wall 9 m on (a walker jumped there)", 31, -12.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::NavMeshBuildSource floor = Floor(c.width, 31);
        floor.center.x = c.centerX;
        ASSERT_TRUE(NavMesh::Build({floor}));
        const std::optional<Border> border = GapInTheBorder();
        ASSERT_TRUE(border) << "the tiles' borders meet: move the floor to where they leave a gap";
        // The crowd's step; then a braked approach, by an agent so small that it brakes only
        // within 0.1 m of its destination, so that its first braked step is the one that crosses.
        const Walk walks[] = {{"the crowd's step", 1, 4.0f, 0.5f},
                              {"the braked approach", 2, 0.035f, 0.05f}};
        for (const Walk& walk : walks)
            for (bool avoid : {true, false}) {  // steered by the crowd, or walking its own path
                SCOPED_TRACE(std::string(walk.name) + (avoid ? ", avoiding" : ", not avoiding"));
                EXPECT_EQ(WalkersThatFailToCross(*border, walk, avoid), 0);
            }
    }
}

}  // namespace

// Four agents of radius 0.4 sent at once to one point from around it: agents that avoid each
// other keep apart (the crowd pushes them off the point), agents that do not all stand on it.
TEST_F(AgentCrowd, AgentsThatDoNotAvoidOthersAllReachOneSharedPoint) {
    for (bool avoid : {true, false}) {
        SCOPED_TRACE(avoid ? "avoiding" : "not avoiding");
        const Vector3 target{5, 0, -6};
        std::vector<NavMeshAgent*> agents;
        for (Vector3 from :
             {Vector3{2, 0, -6}, Vector3{8, 0, -6}, Vector3{5, 0, -3}, Vector3{5, 0, -8.5f}}) {
            NavMeshAgent* a = MakeAgent(from);
            a->radius = 0.4f;
            a->avoidAgents = avoid;
            agents.push_back(a);
        }
        Step();
        for (NavMeshAgent* a : agents) ASSERT_TRUE(a->SetDestination(target));
        Step(6 * 60, 1.0f / 60.0f);
        int onPoint = 0;
        for (NavMeshAgent* a : agents)
            onPoint += Vector3::Distance(a->transform()->position(), target) < 0.1f;
        if (avoid)
            EXPECT_LT(onPoint, 4);
        else
            EXPECT_EQ(onPoint, 4);
        for (NavMeshAgent* a : agents) engine::Object::DestroyImmediate(a->gameObject());
    }
}

// Two agents head-on on nearly one line south of the wall: the one that avoids others steers
// round the one that does not, which keeps exactly to its line; both stand on their points.
TEST_F(AgentCrowd, AnAgentThatAvoidsNoOneIsSteeredRoundAndMovedByNone) {
    NavMeshAgent* avoider = MakeAgent({-5, 0, -7}, "Avoider");
    NavMeshAgent* walker = MakeAgent({5, 0, -7.2f}, "Walker");
    walker->avoidAgents = false;
    Step();
    ASSERT_TRUE(avoider->SetDestination({5, 0, -7}));
    ASSERT_TRUE(walker->SetDestination({-5, 0, -7.2f}));
    float closest = std::numeric_limits<float>::infinity(), swerve = 0, walkerOff = 0;
    for (int i = 0; i < 60 * 10 && (avoider->pathPending() || avoider->hasPath() ||
                                    walker->pathPending() || walker->hasPath());
         ++i) {
        Step();
        Vector3 a = avoider->transform()->position(), w = walker->transform()->position();
        closest = std::min(closest, Vector3::Distance(a, w));
        swerve = std::max(swerve, std::fabs(a.z + 7));
        walkerOff = std::max(walkerOff, std::fabs(w.z + 7.2f));
    }
    EXPECT_GT(closest, 0.6f);
    EXPECT_GT(swerve, 0.2f);
    EXPECT_LT(walkerOff, 1e-4f);
    ExpectStandsOn(avoider, {5, 0, -7});
    ExpectStandsOn(walker, {-5, 0, -7.2f});
}

// The 20 x 20 m floor is four tiles, split near x = 0.7 and z = 0.7. An obstacle carved into the
// north-east tile replans the walk across it, and leaves the one in the south-west tile alone.
TEST_P(AgentWalk, OnlyRoutesAcrossARebuiltTilePlanAgain) {
    engine::GameObject* box = engine::GameObject::Create("Crate");
    box->transform()->SetPosition({6, 1, 7});
    auto* obstacle = box->AddComponent<engine::NavMeshObstacle>();
    obstacle->size = {2, 2, 2};
    obstacle->SetEnabled(false);
    NavMesh::FlushDirtyTiles();
    NavMeshAgent* far = MakeAgent({-8, 0, -8}, "Far");
    NavMeshAgent* across = MakeAgent({3, 0, 7}, "Across");
    ASSERT_TRUE(far->SetDestination({-3, 0, -8}));
    ASSERT_TRUE(across->SetDestination({9, 0, 7}));
    Step(5);
    obstacle->SetEnabled(true);
    NavMesh::FlushDirtyTiles();
    EXPECT_FALSE(far->pathPending());
    EXPECT_TRUE(far->hasPath());
    EXPECT_TRUE(across->pathPending());
    float furthest = 0;
    for (int i = 0; i < 60 * 10 && (far->hasPath() || across->hasPath() || across->pathPending());
         ++i) {
        Step();
        Vector3 p = across->transform()->position();
        furthest = std::max(furthest, std::fabs(p.z - 7));
        if (std::fabs(p.x - 6) < 1.0f) {
            EXPECT_GT(std::fabs(p.z - 7), 1.0f);  // round the crate
        }
    }
    EXPECT_GT(furthest, 1.0f);
    ExpectStandsOn(far, {-3, 0, -8});
    ExpectStandsOn(across, {9, 0, 7});
}
