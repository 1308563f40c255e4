// CSG relations: set and remove, deletion renumbering, hiding, copies.
#include <gtest/gtest.h>

#include <vector>

#include "editing/edit_fixture.h"
#include "modeller/core/scene_file.h"
#include "modeller/edit/csg_commands.h"
#include "modeller/edit/duplicate.h"
#include "modeller/edit/object_commands.h"
#include "modeller/edit/selection.h"

namespace {

using Csg = EditTest;

void Link(int32_t base, int32_t operand, int role = CsgDifference) { ASSERT_EQ(LinkCsgOperand(base, operand, role), 1); }

TEST_F(Csg, SetAndRemoveAnOperationWithTheMouse) {
    const int32_t base = Add(ObjBox, -2, 0, 0, 0.5f), operand = Add(ObjSphere, 2, 0, 0, 0.5f);
    Script s;
    s.Pick(base, 0).Pick(operand, 0);
    s.Load();
    ASSERT_TRUE(SetCsgOperation(CsgDifference));
    EXPECT_EQ(Obj(base).csgRole, CsgBase);
    EXPECT_EQ(Obj(operand).csgRole, CsgDifference);
    EXPECT_EQ(Obj(operand).csgPartner, base);

    Script r;
    r.Pick(operand, 0);
    r.Load();
    ASSERT_TRUE(SetCsgOperation(0));
    EXPECT_EQ(Obj(operand).csgRole, CsgNone);
    EXPECT_EQ(Obj(operand).csgPartner, 0);
    EXPECT_EQ(Obj(base).csgRole, CsgBase);   // the base keeps its role
}

TEST_F(Csg, AnObjectIsNeverItsOwnPartnerNorAnOperandOfTwoLevels) {
    const int32_t a = Add(ObjBox), b = Add(ObjBox), c = Add(ObjBox);
    EXPECT_EQ(LinkCsgOperand(a, a, CsgUnion), 0);
    EXPECT_EQ(Obj(a).csgPartner, 0);
    Link(a, b);
    // a has an operand: it cannot become an operand of c.
    EXPECT_EQ(LinkCsgOperand(c, a, CsgUnion), 0);
    EXPECT_EQ(Obj(a).csgRole, CsgBase);
    // b, an operand, can become a base: it leaves a's group.
    Link(b, c, CsgIntersection);
    EXPECT_EQ(Obj(b).csgRole, CsgBase);
    EXPECT_EQ(Obj(c).csgPartner, b);
    EXPECT_EQ(CountCsgOperands(a), 0);

    // The same object picked twice.
    Script s;
    s.Pick(c, 0).Pick(c, 0);
    s.Load();
    EXPECT_FALSE(SetCsgOperation(CsgUnion));
    EXPECT_EQ(Obj(c).csgPartner, b);
}

TEST_F(Csg, TheSelectionBecomesOperandsOfThePickedBase) {
    const int32_t base = Add(ObjBox, 0, 0, 0, 0.5f), x = Add(ObjBox, 3), y = Add(ObjBox, 5), hidden = Add(ObjBox);
    Select(base), Select(x), Select(y), Select(hidden);
    Obj(hidden).hidden = 1;
    SelectionOnly(true);
    Script s;
    s.Pick(base, 0).ClickIn(0);
    s.Load();
    ASSERT_TRUE(SetCsgOperation(CsgUnion));
    EXPECT_EQ(Obj(base).csgRole, CsgBase);
    EXPECT_EQ(Obj(x).csgPartner, base);
    EXPECT_EQ(Obj(y).csgRole, CsgUnion);
    EXPECT_EQ(Obj(hidden).csgRole, CsgNone);
}

TEST_F(Csg, DeletionRenumbersPartnersThroughAMap) {
    // Objects 1..8; bases 5 and 8; operands 1 (of 5), 6 (of 8), 7 (of 5).
    for (int i = 0; i < 8; ++i) Add(ObjBox);
    Link(5, 1), Link(8, 6), Link(5, 7);
    // One object: object 3 goes, base 5 becomes 4.
    RemoveSceneObject(3, 0);
    EXPECT_EQ(Obj(1).csgPartner, 4);
    EXPECT_EQ(Obj(6).csgPartner, 4);   // former 7
    EXPECT_EQ(Obj(5).csgPartner, 7);   // former 6, base former 8
    // Several at once, not contiguous: former 2 and 4 (now 2 and 3).
    std::vector<uint8_t> doomed(static_cast<size_t>(ObjectCount) + 1, 0);
    doomed[2] = doomed[3] = 1;
    EXPECT_EQ(RemoveObjects(doomed.data()), 2);
    EXPECT_EQ(ObjectCount, 5);
    EXPECT_EQ(Obj(2).csgRole, CsgBase);   // the base of 1 and 4
    EXPECT_EQ(Obj(1).csgPartner, 2);
    EXPECT_EQ(Obj(4).csgPartner, 2);
    EXPECT_EQ(Obj(3).csgPartner, 5);
}

TEST_F(Csg, DeletingABaseFreesItsOperands) {
    const int32_t base = Add(ObjBox), a = Add(ObjBox), b = Add(ObjBox);
    Link(base, a);
    Link(base, b, CsgMerge);
    Obj(a).csgInverse = 1;
    std::vector<uint8_t> doomed(4, 0);
    doomed[base] = 1;
    RemoveObjects(doomed.data());
    for (int32_t i = 1; i <= 2; ++i) {
        EXPECT_EQ(Obj(i).csgRole, CsgNone);
        EXPECT_EQ(Obj(i).csgPartner, 0);
        EXPECT_EQ(Obj(i).csgInverse, 0);
    }
}

// Picked or selected, only operands change: a base or a free object keeps
// no inverse flag to turn up once it became an operand.
TEST_F(Csg, InverseChangesOnlyOperands) {
    const int32_t base = Add(ObjBox, -2, 0, 0, 0.5f), operand = Add(ObjBox, 2, 0, 0, 0.5f);
    const int32_t free = Add(ObjBox, 0, 3, 0, 0.5f);
    Link(base, operand);
    Script s;
    s.Pick(free, 0).Pick(base, 0).Pick(operand, 0).Click("right");
    s.Load();
    ToggleCsgInverse();
    EXPECT_EQ(Obj(free).csgInverse, 0);
    EXPECT_EQ(Obj(base).csgInverse, 0);
    EXPECT_EQ(Obj(operand).csgInverse, 1);

    Select(base), Select(operand), Select(free);
    SelectionOnly(true);
    Script r;
    r.ClickIn(0).Click("right");
    r.Load();
    ToggleCsgInverse();
    EXPECT_EQ(Obj(free).csgInverse, 0);
    EXPECT_EQ(Obj(base).csgInverse, 0);
    EXPECT_EQ(Obj(operand).csgInverse, 0);
}

TEST_F(Csg, HidingASelectedOperandLowersTheCount) {
    const int32_t base = Add(ObjBox, -2, 0, 0, 0.5f), operand = Add(ObjBox, 2, 0, 0, 0.5f);
    Link(base, operand);
    Select(operand);
    Script s;
    s.Pick(operand, 0);
    s.Load();
    ShowHideCsgObjects(0);
    EXPECT_EQ(Obj(operand).hidden, 1);
    EXPECT_EQ(SelectedCount, 0);
    ShowHideCsgObjects(1);
    EXPECT_EQ(Obj(operand).hidden, 0);
}

TEST_F(Csg, ACopyOfOperandAndBaseSelectedTogetherLinksTheCopies) {
    // Operand before its base, an unselected object between them: the copy
    // of the operand names the copy of the base, not a fixed offset.
    const int32_t operand = Add(ObjBox), between = Add(ObjBox), base = Add(ObjBox), alone = Add(ObjBox);
    const int32_t other = Add(ObjBox);
    Link(base, operand);
    Link(other, alone, CsgIntersection);
    Select(operand), Select(base), Select(alone);
    const float offset[3] = {1, 0, 0};
    EXPECT_EQ(DuplicateSelection(offset, 1), 3);
    ASSERT_EQ(ObjectCount, 8);
    // Copies 6 (of the operand), 7 (of the base), 8 (of the lone operand).
    EXPECT_EQ(Obj(6).csgPartner, 7);
    EXPECT_EQ(Obj(6).csgRole, CsgDifference);
    EXPECT_EQ(Obj(7).csgRole, CsgBase);
    EXPECT_EQ(Obj(8).csgRole, CsgNone);   // its base was not copied
    EXPECT_EQ(Obj(8).csgPartner, 0);
    EXPECT_FLOAT_EQ(Obj(6).translate[0], 1);
    EXPECT_EQ(Obj(between).selected, 0);
}

TEST_F(Csg, ACopyOfALoneOperandAsksForTheRelation) {
    const struct {
        int answer;
        bool keeps;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        EmptyScene();
        const int32_t base = Add(ObjBox), operand = Add(ObjBox);
        Link(base, operand);
        ClearRecordedMessages();
        MessageBoxAutoAnswer = c.answer;
        ASSERT_EQ(DuplicateObject(operand, 1), 1);
        EXPECT_STREQ(RecordedMessageAt(0).text,
                     "Boolean operator copy|Do you want to save the boolean relation|between objects Cube0002 and "
                     "Cube0000 ?");
        EXPECT_EQ(Obj(3).csgPartner, c.keeps ? base : 0);
        EXPECT_EQ(Obj(3).csgRole, c.keeps ? CsgDifference : CsgNone);
    }
}

}  // namespace
