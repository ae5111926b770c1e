// AcArray: the growable array the CAD API passes around.
#include <gtest/gtest.h>

#include "cad/geometry.h"
#include "geom_expect.h"

namespace {

AcDbIntArray numbers(std::initializer_list<int> values) {
  AcDbIntArray a;
  for (int v : values) a.append(v);
  return a;
}

// The length is asserted first so that the loop does not index past the end. A failed ASSERT
// leaves only this helper; the calling test goes on.
void expectElements(const AcDbIntArray& a, std::initializer_list<int> expected) {
  ASSERT_EQ(a.length(), static_cast<int>(expected.size()));
  int i = 0;
  // The message uses i - 1 because i has already moved on by the time it is built.
  for (int v : expected) EXPECT_EQ(a[i++], v) << "at index " << i - 1;
}

TEST(AcArray, AppendReturnsTheIndex) {
  AcDbIntArray a;
  EXPECT_TRUE(a.isEmpty());
  EXPECT_EQ(a.length(), 0);
  EXPECT_EQ(a.append(10), 0);
  EXPECT_EQ(a.append(20), 1);
  EXPECT_EQ(a.append(30), 2);
  EXPECT_FALSE(a.isEmpty());
  EXPECT_EQ(a.length(), 3);
  EXPECT_EQ(a.logicalLength(), 3);
  EXPECT_EQ(a.first(), 10);
  EXPECT_EQ(a.last(), 30);
  EXPECT_EQ(a.at(1), 20);
  a[1] = 21;
  EXPECT_EQ(a.asArrayPtr()[1], 21);
  // Appending an array adds its elements one after another, so the length goes from 3 to 5.
  a.append(numbers({40, 50}));
  expectElements(a, {10, 21, 30, 40, 50});
}

TEST(AcArray, RemoveAndInsert) {
  AcDbIntArray a = numbers({1, 2, 3, 4, 5});
  a.removeAt(0);
  expectElements(a, {2, 3, 4, 5});
  a.removeAt(3);
  expectElements(a, {2, 3, 4});
  a.removeAt(1);
  expectElements(a, {2, 4});
  a.insertAt(1, 3);
  a.insertAt(0, 1);
  // An index equal to the length is valid for insertAt and adds at the end.
  a.insertAt(a.length(), 5);
  expectElements(a, {1, 2, 3, 4, 5});
  // Both bounds are inclusive: 1 to 3 removes the elements 2, 3 and 4 and leaves the outer two.
  a.removeSubArray(1, 3);
  expectElements(a, {1, 5});
  EXPECT_TRUE(a.remove(5));
  // The first call removed the only 5, so a second one finds nothing and returns false.
  EXPECT_FALSE(a.remove(5));
  a.removeAll();
  EXPECT_TRUE(a.isEmpty());
}

TEST(AcArray, SetLogicalLength) {
  AcDbIntArray a = numbers({1, 2, 3});
  a.setLogicalLength(1);
  expectElements(a, {1});
  a.setLogicalLength(3);
  // Growing again fills with zeros; the 2 and 3 cut off before do not come back.
  expectElements(a, {1, 0, 0});
  a.setLogicalLength(0);
  EXPECT_TRUE(a.isEmpty());

  AcGePoint3dArray points;
  points.setLogicalLength(2);
  EXPECT_EQ(points.length(), 2);
  EXPECT_TRUE(PointNear(points[1], AcGePoint3d::kOrigin));
}

TEST(AcArray, FindAndContains) {
  AcDbIntArray a = numbers({7, 8, 9, 8});
  EXPECT_TRUE(a.contains(9));
  EXPECT_FALSE(a.contains(6));
  // With 8 at indexes 1 and 3, find gives the first, and -1 when the value is absent.
  EXPECT_EQ(a.find(8), 1);
  EXPECT_EQ(a.find(6), -1);
  int at = -1;
  // The third argument is where the search starts, so the 8 at index 1 is passed over and the one
  // at 3 is found.
  EXPECT_TRUE(a.find(8, at, 2));
  EXPECT_EQ(at, 3);
  at = -1;
  EXPECT_FALSE(a.find(7, at, 1));
  // A failed search leaves the output index as it was.
  EXPECT_EQ(at, -1);

  // Points compare within the global tolerance.
  AcGePoint3dArray points;
  points.append({1, 2, 3});
  // The z values differ by 1e-12, which an exact comparison would reject.
  EXPECT_TRUE(points.contains({1, 2, 3 + 1e-12}));
}

TEST(AcArray, ReverseSetAllAndCopies) {
  AcDbIntArray a = numbers({1, 2, 3});
  a.reverse();
  expectElements(a, {3, 2, 1});
  AcDbIntArray copy = a;
  a.setAll(0);
  expectElements(a, {0, 0, 0});
  // The copy was made before setAll and keeps its own elements.
  expectElements(copy, {3, 2, 1});
  // setAt returns the array, so calls can be chained: {0, 0, 0} becomes {0, 0, 5}, and the swap
  // gives {5, 0, 0}.
  a.setAt(2, 5).swap(0, 2);
  expectElements(a, {5, 0, 0});
  int sum = 0;
  for (int v : copy) sum += v;
  EXPECT_EQ(sum, 6);

  AcDbVoidPtrArray pointers;
  pointers.append(&sum);
  EXPECT_EQ(pointers[0], &sum);
}

}  // namespace
