// Binary search, list clones and deep copies.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/effects/COMBinaryFind.h"
#include "common/effects/COMList.h"
#include "common/effects/COMObjectMemoryClone.h"
#include "platform/math/Vector.h"

namespace search_and_clone_test {
namespace {

using orvik::Vector2;

// +1 when the target lies after the element, the order the searches expect.
int ByX(const Vector2& element, const Vector2& target) {
    // Only x takes part, so the y of a search target has no influence and the tests leave it at 0.
    if (element.x < target.x) return 1;
    if (element.x > target.x) return -1;
    return 0;
}

// Ascending x is the precondition of the searches under ByX. Each y equals the element's index.
const std::vector<Vector2> kAscending = {{0, 0}, {0.25f, 1}, {0.5f, 2}, {0.75f, 3}, {1, 4}};

// One row of the table: second is the index of an exact match or -1, and first is the nearest
// index to the left when there is no match.
struct NearCase {
    float target;
    int first;   // ignored when second >= 0
    int second;
};

class BinaryNear : public ::testing::TestWithParam<NearCase> {};

TEST_P(BinaryNear, FindsTheExactOrThePrecedingIndex) {
    const NearCase& c = GetParam();
    const auto [first, second] = COMBinaryFind::BinaryNearIndex(kAscending, Vector2(c.target, 0), ByX);
    EXPECT_EQ(second, c.second) << c.target;
    // On an exact hit the value of first is left unchecked, so callers should test second before
    // they read first.
    if (c.second < 0) {
        EXPECT_EQ(first, c.first) << c.target;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BinaryNear,
                         ::testing::Values(NearCase{0.6f, 2, -1}, NearCase{0.75f, 0, 3}, NearCase{-1.0f, 0, -1},
                                           NearCase{2.0f, 4, -1}, NearCase{0.0f, 0, 0}, NearCase{1.0f, 0, 4},
                                           NearCase{0.3f, 1, -1}, NearCase{0.9f, 3, -1}, NearCase{0.1f, 0, -1}));

TEST(BinaryFind, EveryElementOfLongSequencesIsFoundAndGapsGiveTheirLeftNeighbour) {
    // The sizes cover a single element, powers of two, and their neighbours, where halving an
    // interval tends to go wrong by one.
    for (int n : {1, 2, 3, 7, 8, 64, 1000}) {
        std::vector<int> values;
        for (int i = 0; i < n; ++i) values.push_back(i * 2);
        const auto cmp = [](int element, int target) { return element < target ? 1 : (element > target ? -1 : 0); };
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(COMBinaryFind::BinaryFindIndex(values, i * 2, cmp), i) << "n=" << n;
            // Values are the even numbers 0, 2, 4 and so on, so i * 2 + 1 is always a gap. For i =
            // 3 the target 7 lies between 6 and 8 and the answer is 3; for the last i the target
            // lies past the end.
            ASSERT_EQ(COMBinaryFind::BinaryNearIndex(values, i * 2 + 1, cmp).first, i) << "n=" << n;
        }
        EXPECT_EQ(COMBinaryFind::BinaryNearIndex(values, -5, cmp), std::make_pair(0, -1));
    }
}

// With one element, a miss on either side gives (0, -1), so the pair doesn't tell which side the
// target was on. An empty sequence gives first = -1, the value that tells it apart from a miss.
TEST(BinaryFind, OneElementAndEmptySequences) {
    const std::vector<Vector2> one = {{5, 5}};
    EXPECT_EQ(COMBinaryFind::BinaryNearIndex(one, Vector2(1, 0), ByX), std::make_pair(0, -1));
    EXPECT_EQ(COMBinaryFind::BinaryNearIndex(one, Vector2(9, 0), ByX), std::make_pair(0, -1));
    const std::vector<Vector2> empty;
    EXPECT_EQ(COMBinaryFind::BinaryNearIndex(empty, Vector2(1, 0), ByX), std::make_pair(-1, -1));
    EXPECT_EQ(COMBinaryFind::BinaryFindIndex(empty, Vector2(1, 0), ByX), -1);
    // The two element lookups signal a miss in their own way: a null pointer here, an empty
    // optional below.
    EXPECT_EQ(COMBinaryFind::BinaryFind(empty, Vector2(1, 0), ByX), nullptr);
    EXPECT_EQ(COMBinaryFind::BinaryFindValue(empty, Vector2(1, 0), ByX), std::nullopt);
}

TEST(BinaryFind, ArraysListsReferencesAndValues) {
    const Vector2 array[] = {{0, 10}, {1, 11}, {2, 12}};
    EXPECT_EQ(COMBinaryFind::BinaryNearIndex(array, Vector2(1.5f, 0), ByX), std::make_pair(1, -1));
    const auto found = COMBinaryFind::BinaryFindValue(std::span<const Vector2>(array), Vector2(2, 0), ByX);
    ASSERT_TRUE(found.has_value());
    // The target had y = 0, so 12 shows that the stored element comes back and not the target.
    EXPECT_EQ(found->y, 12.0f);

    std::vector<std::shared_ptr<std::string>> names;
    for (const char* s : {"ant", "bee", "cat"}) names.push_back(std::make_shared<std::string>(s));
    // Element and target may have different types: a pointer to text against plain text. compare
    // may return any positive or negative number, so only its sign carries meaning, positive when
    // the target sorts after the element.
    const auto byText = [](const std::shared_ptr<std::string>& e, const std::string& t) { return t.compare(*e); };
    const auto* bee = COMBinaryFind::BinaryFind(names, std::string("bee"), byText);
    ASSERT_NE(bee, nullptr);
    // The result points at the stored shared_ptr, so both sides here lead to the same string
    // object.
    EXPECT_EQ(bee->get(), names[1].get());
    EXPECT_EQ(COMBinaryFind::BinaryFind(names, std::string("bat"), byText), nullptr);
}

// Without order the found index means nothing. What must still hold is that the search ends and
// that neither index runs past the ten elements; second may be -1.
TEST(BinaryFind, UnsortedInputStillEndsInsideTheSequence) {
    std::vector<int> noise = {9, 1, 8, 2, 7, 3, 6, 4, 5, 0};
    const auto cmp = [](int element, int target) { return element < target ? 1 : (element > target ? -1 : 0); };
    for (int t = -3; t < 13; ++t) {
        const auto [first, second] = COMBinaryFind::BinaryNearIndex(noise, t, cmp);
        EXPECT_GE(first, 0);
        EXPECT_LT(first, 10);
        EXPECT_LT(second, 10);
    }
}

// ---- Clones -------------------------------------------------------------------------------------

struct Node {
    int value = 0;
    std::shared_ptr<int> shared = std::make_shared<int>(0);
    // The integer is copied into a new allocation. Copying the pointer would leave both nodes
    // writing to one value.
    Node Clone() const { return Node{value, std::make_shared<int>(*shared)}; }
};

struct Shape {
    std::string name;
    // The added apostrophe marks a clone, so a test can tell that Clone ran and the pointer wasn't
    // merely copied.
    std::shared_ptr<Shape> Clone() const { return std::make_shared<Shape>(Shape{name + "'"}); }
};

TEST(ComList, ClonesEveryElementInOrderAndLeavesTheInput) {
    std::vector<Node> nodes = {{1, std::make_shared<int>(10)}, {2, std::make_shared<int>(20)}};
    const std::vector<Node> copy = COMList::Clone(nodes);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[0].value, 1);
    EXPECT_EQ(*copy[1].shared, 20);
    EXPECT_NE(copy[0].shared.get(), nodes[0].shared.get()) << "each element's own clone";
    *nodes[0].shared = 99;
    // The original's integer became 99 one step earlier, and the clone keeps 10 because it owns a
    // separate one.
    EXPECT_EQ(*copy[0].shared, 10);
    EXPECT_TRUE(COMList::Clone(std::vector<Node>{}).empty());
}

TEST(ComList, ReferenceElementsCloneThroughThePointerAndNullFails) {
    std::vector<std::shared_ptr<Shape>> shapes = {std::make_shared<Shape>(Shape{"a"}), std::make_shared<Shape>(Shape{"b"})};
    const auto copy = COMList::Clone(shapes);
    EXPECT_EQ(copy[0]->name, "a'");
    EXPECT_EQ(copy[1]->name, "b'");
    // The null follows two valid elements, so one null is enough to make the whole call throw.
    shapes.push_back(nullptr);
    EXPECT_THROW(COMList::Clone(shapes), std::invalid_argument);
}

// Holds a string, a list, a map and a shared pointer, so a deep copy has to handle nested
// containers as well as shared ownership.
struct Record {
    std::string title;
    std::vector<int> values;
    std::map<std::string, double> weights;
    std::shared_ptr<std::vector<int>> shared;
};
// nlohmann::json finds this function and from_json by argument-dependent lookup, so both must stay
// in Record's namespace. A null pointer is written as JSON null, which keeps it distinct from an
// empty list.
void to_json(nlohmann::json& j, const Record& r) {
    j = nlohmann::json{{"title", r.title}, {"values", r.values}, {"weights", r.weights},
                       {"shared", r.shared ? nlohmann::json(*r.shared) : nlohmann::json()}};
}
void from_json(const nlohmann::json& j, Record& r) {
    j.at("title").get_to(r.title);
    j.at("values").get_to(r.values);
    j.at("weights").get_to(r.weights);
    // Anything but null is read into a newly allocated vector, so a record that is read back never
    // shares its list with the one that was written.
    r.shared = j.at("shared").is_null() ? nullptr : std::make_shared<std::vector<int>>(j.at("shared").get<std::vector<int>>());
}

TEST(ComObjectMemoryClone, DeepCopySharesNothing) {
    Record original{"t", {1, 2, 3}, {{"a", 0.5}}, std::make_shared<std::vector<int>>(std::vector<int>{7})};
    Record copy = COMObjectMemoryClone::MemoryClone(original);
    EXPECT_EQ(copy.title, "t");
    EXPECT_EQ(copy.values, original.values);
    EXPECT_EQ(copy.weights, original.weights);
    ASSERT_NE(copy.shared, nullptr);
    EXPECT_NE(copy.shared.get(), original.shared.get());
    // Writing through the original's pointer would show up in the copy if the two still shared the
    // vector; the copy must stay at {7}.
    original.shared->push_back(8);
    EXPECT_EQ(*copy.shared, std::vector<int>{7});
    EXPECT_EQ(COMObjectMemoryClone::MemoryClone(std::string("plain")), "plain");
}

}  // namespace
}  // namespace search_and_clone_test
