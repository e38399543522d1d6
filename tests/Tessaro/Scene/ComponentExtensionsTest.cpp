/*
 * Checks that AddIfNotExists returns the component an object already has and adds one only when
 * there is none, whether it is given the object or another of its components.
 */
#include "Tessaro/Scene/ComponentExtensions.h"

#include "Platform/Scene/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Platform;
using Tessaro::ComponentExtensions;

namespace {
struct Marker : ComponentOf<Marker> {
    int value = 0;
};
struct Other : ComponentOf<Other> {};
class ComponentHelpers : public EngineTest {};
} // namespace

TEST_F(ComponentHelpers, AddIfNotExistsReturnsTheExistingComponentOrAddsOne) {
    GameObject& go = GameObject::Create("holder");
    Marker& added = ComponentExtensions::AddIfNotExists<Marker>(go);
    // Marks this instance, so the 0 read at the end shows that a new component was made after the
    // destruction.
    added.value = 7;
    EXPECT_EQ(&ComponentExtensions::AddIfNotExists<Marker>(go), &added);
    EXPECT_EQ(go.GetComponents<Marker>().size(), 1u);

    // From another component of the same object.
    Other& other = go.AddComponent<Other>();
    EXPECT_EQ(&ComponentExtensions::AddIfNotExists<Marker>(other), &added);
    Engine::Destroy(added);
    Marker& fresh = ComponentExtensions::AddIfNotExists<Marker>(other);
    EXPECT_NE(Ref<Marker>(fresh), Ref<Marker>(added));
    EXPECT_EQ(fresh.value, 0);
}
