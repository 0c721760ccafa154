// Scene singletons: registration by the creation hook, search, creation on demand, the
// duplicate error, and clearing on destruction.
#include <gtest/gtest.h>

#include "framework/common/SingletonMono.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace Game {
// The class passes itself as the template argument, which gives it a registration of its own.
// Derived inherits that one, so it shares the slot of StationManager and counts as one of its
// instances.
class StationManager : public Kelvo::Common::SingletonMono<StationManager> {};
class Derived : public StationManager {};
}  // namespace Game

namespace {

class SingletonMonoTest : public testsupport::EngineTest {};

TEST_F(SingletonMonoTest, CreatesAnObjectNamedAfterTheClassWhenNoneExists) {
    EXPECT_FALSE(Game::StationManager::IsInitialized());
    Game::StationManager* m = Game::StationManager::Instance();
    ASSERT_NE(m, nullptr);
    // The name leaves out the namespace: "StationManager", not "Game::StationManager".
    EXPECT_EQ(m->gameObject()->name, "StationManager");
    EXPECT_TRUE(Game::StationManager::IsInitialized());
    EXPECT_EQ(Game::StationManager::Instance(), m);
    EXPECT_EQ(CountObjectsOfType<Game::StationManager>(), 1);
}

TEST_F(SingletonMonoTest, ThePlacedComponentRegistersItselfAndTheLaterOneWins) {
    // No Step is needed: the component registers while it is being added. The second one simply
    // replaces the first in the slot.
    auto* a = GameObject::Create("A")->AddComponent<Game::StationManager>();
    EXPECT_EQ(Game::StationManager::Instance(), a);
    auto* b = GameObject::Create("B")->AddComponent<Game::StationManager>();
    EXPECT_EQ(Game::StationManager::Instance(), b);
}

TEST_F(SingletonMonoTest, TwoActiveComponentsFoundBySearchLogOneErrorAndKeepTheFirst) {
    LogCapture capture;
    auto* first = GameObject::Create("A")->AddComponent<Game::StationManager>();
    // A Derived is found by a search for StationManager, so it makes the second instance that
    // triggers the error.
    auto* second = GameObject::Create("B")->AddComponent<Game::Derived>();
    (void)second;
    // C registers last and clears the slot when it is destroyed at once. A and B stay in the scene
    // but neither is registered, so the next Instance call has to search.
    Object::DestroyImmediate(GameObject::Create("C")->AddComponent<Game::StationManager>());
    // The last registration is gone: Instance must search.
    EXPECT_EQ(Game::StationManager::Instance(), first);
    // The search result was registered, so this call does not search again and the error count
    // stays at 1.
    EXPECT_EQ(Game::StationManager::Instance(), first);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_EQ(capture.Texts(LogLevel::Error)[0], "场景中存在的单例数量 >1 :StationManager");
}

TEST_F(SingletonMonoTest, DestroyingTheRegisteredOneClearsItAndAStrayDoesNot) {
    auto* a = GameObject::Create("A")->AddComponent<Game::StationManager>();
    auto* stray = GameObject::Create("S");
    auto* b = stray->AddComponent<Game::StationManager>();  // registered now
    (void)a;
    Object::DestroyImmediate(b->gameObject());
    EXPECT_FALSE(Game::StationManager::IsInitialized());
    auto* c = Game::StationManager::Instance();  // search finds a
    EXPECT_EQ(c, a);
    auto* d = GameObject::Create("D")->AddComponent<Game::StationManager>();
    // d took over the slot when it was added, so destroying a must leave it alone. Clearing
    // without checking who is registered would lose d here.
    Object::DestroyImmediate(a->gameObject());  // a duplicate by now
    EXPECT_TRUE(Game::StationManager::IsInitialized());
    EXPECT_EQ(Game::StationManager::Instance(), d);
}

TEST_F(SingletonMonoTest, AnInactiveComponentIsNotFound) {
    auto* go = GameObject::Create("Off");
    // Switched off before the component is added, so that it does not register; the search passes
    // over it as well. Instance then creates a second object, and the count with true includes the
    // inactive one, giving 2.
    go->SetActive(false);
    go->AddComponent<Game::StationManager>();
    Game::StationManager* made = Game::StationManager::Instance();
    EXPECT_NE(made->gameObject(), go);
    EXPECT_EQ(CountObjectsOfType<Game::StationManager>(true), 2);
}

}  // namespace
