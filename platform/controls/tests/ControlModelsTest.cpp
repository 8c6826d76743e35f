/*
 * Exercises the list, button, edit, scroll, trackbar and progress models by direct calls, with no
 * window and no message loop. A test builds a model, changes it through its setters or input
 * calls, and compares the resulting state and return values. Order matters inside a test, since
 * later expectations build on the state that earlier calls left behind.
 */
#include "controls/ButtonModel.h"
#include "controls/ControlDefs.h"
#include "controls/EditModel.h"
#include "controls/ListModel.h"
#include "controls/RangeModels.h"
#include "user/VirtualKeys.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

TEST(ListModel, SortedAddKeepsCaseInsensitiveOrderAndEqualItemsInArrivalOrder)
{
    ListModel list(true);
    list.Add(L"delta");
    list.Add(L"Alpha");
    list.Add(L"charlie");
    // Comparison ignores case, so ALPHA equals Alpha and goes in behind it: the order becomes
    // Alpha, ALPHA, charlie, delta, and Add returns the new index 1.
    int second = list.Add(L"ALPHA");
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(list.At(0)->text, L"Alpha");
    EXPECT_EQ(list.At(1)->text, L"ALPHA");
    EXPECT_EQ(list.At(2)->text, L"charlie");
}

TEST(ListModel, InsertAndDeleteMoveTheSelectionWithItsItem)
{
    ListModel list;
    for (const wchar_t* text : { L"a", L"b", L"c" })
        list.Add(text);
    ASSERT_TRUE(list.SetCurrentSelection(1));
    list.Insert(0, L"z");
    // b was selected at 1; z in front shifts it to 2. Deleting z returns the remaining count, 3,
    // and brings b back to 1. Deleting b itself leaves no selection, -1, rather than passing it to
    // a neighbour.
    EXPECT_EQ(list.CurrentSelection(), 2);
    EXPECT_EQ(list.Delete(0), 3);
    EXPECT_EQ(list.CurrentSelection(), 1);
    list.Delete(1);
    EXPECT_EQ(list.CurrentSelection(), -1);
    EXPECT_EQ(list.Insert(5, L"x"), ListModel::kError);
    EXPECT_EQ(list.Delete(7), ListModel::kError);
}

TEST(ListModel, SelectingOutOfRangeClearsTheSelection)
{
    ListModel list;
    list.Add(L"one");
    list.SetCurrentSelection(0);
    EXPECT_FALSE(list.SetCurrentSelection(3));
    EXPECT_EQ(list.CurrentSelection(), -1);
    EXPECT_FALSE(list.IsSelected(0));
}

TEST(ListModel, FindWrapsAroundFromTheItemAfterTheStart)
{
    ListModel list;
    for (const wchar_t* text : { L"Apple", L"banana", L"apricot", L"Band" })
        list.Add(text);
    struct Case {
        int after;
        const wchar_t* text;
        bool exact;
        int expected;
    };
    // The search begins at after + 1 and ignores case; -1 starts at the top. With after 2 it tries
    // Band, wraps, and finds Apple at 0. An exact search needs the whole text, so ban matches
    // neither banana nor Band.
    const Case cases[] = {
        { -1, L"ap", false, 0 },
        { 0, L"ap", false, 2 },
        { 2, L"ap", false, 0 },
        { -1, L"BAND", true, 3 },
        { -1, L"ban", true, ListModel::kError },
        { 1, L"b", false, 3 },
        { -1, L"kiwi", false, ListModel::kError },
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.Find(c.after, c.text, c.exact), c.expected) << "after " << c.after;
}

TEST(ListModel, ItemDataOfAMissingItemIsTheErrorValue)
{
    ListModel list;
    list.Add(L"x");
    EXPECT_TRUE(list.SetData(0, 42));
    EXPECT_EQ(list.Data(0), 42u);
    EXPECT_EQ(list.Data(1), static_cast<ULONG_PTR>(ListModel::kError));
}

TEST(ButtonModel, ClickAdvancesOnlyTheAutomaticKinds)
{
    struct Case {
        DWORD style;
        std::initializer_list<UINT> checks; // after each click
    };
    const Case cases[] = {
        { BS_AUTOCHECKBOX, { BST_CHECKED, BST_UNCHECKED } },
        { BS_AUTO3STATE, { BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED } },
        { BS_AUTORADIOBUTTON, { BST_CHECKED, BST_CHECKED } },
        { BS_CHECKBOX, { BST_UNCHECKED, BST_UNCHECKED } },
        { BS_PUSHBUTTON, { BST_UNCHECKED } },
    };
    for (const Case& c : cases) {
        ButtonModel button(c.style);
        for (UINT expected : c.checks) {
            button.Click();
            EXPECT_EQ(button.Check(), expected) << "style " << c.style;
        }
    }
}

TEST(ButtonModel, CheckStatesFollowTheKind)
{
    ButtonModel push(BS_DEFPUSHBUTTON);
    push.SetCheck(BST_CHECKED);
    EXPECT_EQ(push.Check(), BST_UNCHECKED);

    ButtonModel twoState(BS_CHECKBOX);
    twoState.SetCheck(BST_INDETERMINATE);
    EXPECT_EQ(twoState.Check(), BST_CHECKED);

    ButtonModel threeState(BS_3STATE);
    threeState.SetCheck(BST_INDETERMINATE);
    threeState.SetPushed(true);
    EXPECT_EQ(threeState.State(), BST_INDETERMINATE | BST_PUSHED);
}

TEST(EditModel, TypingReplacesTheSelectionAndStopsAtTheLimit)
{
    EditModel edit;
    edit.SetText(L"hello");
    edit.SetLimit(7);
    edit.SetSelection(0, -1);
    EXPECT_TRUE(edit.Char(L'H'));
    EXPECT_EQ(edit.Text(), L"H");
    EXPECT_TRUE(edit.Modified());
    // The limit of 7 leaves room for 6 more characters behind H, so the insertion is cut to "ello
    // w" instead of being refused as a whole.
    edit.ReplaceSelection(L"ello world", true);
    EXPECT_EQ(edit.Text(), L"Hello w");
    EXPECT_FALSE(edit.Char(L'!'));
    EXPECT_EQ(edit.Caret(), 7);
}

TEST(EditModel, BackspaceDeleteAndArrowsEditAroundTheCaret)
{
    EditModel edit;
    edit.SetText(L"abcd");
    edit.KeyDown(VK_END, false);
    EXPECT_TRUE(edit.Char(VK_BACK));
    EXPECT_EQ(edit.Text(), L"abc");
    edit.KeyDown(VK_HOME, false);
    EXPECT_TRUE(edit.KeyDown(VK_DELETE, false));
    EXPECT_EQ(edit.Text(), L"bc");
    edit.KeyDown(VK_RIGHT, true);
    EXPECT_EQ(edit.Selection(), std::make_pair(0, 1));
    EXPECT_FALSE(edit.Char(VK_BACK) && edit.Text() != L"c");
    // Undo takes back just the last edit: the text returns to bc, not to abc or abcd.
    EXPECT_TRUE(edit.Undo());
    EXPECT_EQ(edit.Text(), L"bc");
}

TEST(EditModel, StyleFiltersApplyToTypedText)
{
    EditModel number(ES_NUMBER);
    EXPECT_FALSE(number.Char(L'x'));
    EXPECT_TRUE(number.Char(L'7'));
    EXPECT_EQ(number.Text(), L"7");

    EditModel upper(ES_UPPERCASE);
    upper.ReplaceSelection(L"abc", true);
    EXPECT_EQ(upper.Text(), L"ABC");

    EditModel readOnly(ES_READONLY);
    EXPECT_FALSE(readOnly.Char(L'a'));

    EditModel password(ES_PASSWORD);
    EXPECT_EQ(password.PasswordChar(), L'*');

    EditModel singleLine;
    // A single-line edit takes the text up to the first line break and drops the rest.
    singleLine.ReplaceSelection(L"one\r\ntwo", false);
    EXPECT_EQ(singleLine.Text(), L"one");
    EXPECT_FALSE(singleLine.Modified());
}

TEST(ScrollModel, PositionStaysWhereAFullPageFits)
{
    ScrollModel bar;
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_ALL, 0, 99, 10, 500, 0 };
    // The last position that still shows a full page is 99 - 10 + 1 = 90, so 500 is pulled back to
    // it. SetPosition returns the previous position, which is why the next call answers 90 while
    // the bar moves to 0.
    EXPECT_EQ(bar.SetInfo(info), 90);
    EXPECT_EQ(bar.SetPosition(-4), 90);
    EXPECT_EQ(bar.Position(), 0);
    // With SIF_PAGE alone the zero range and position fields are ignored. The range stays 0 to 99,
    // so the page is capped at its 100 values and 99 - 100 + 1 = 0 is the one position left.
    info = { sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 1000, 0, 0 };
    bar.SetInfo(info);
    EXPECT_EQ(bar.Page(), 100u);
    EXPECT_EQ(bar.MaxPosition(), 0);
}

TEST(TrackbarModel, DefaultsAndClamping)
{
    TrackbarModel slider;
    EXPECT_EQ(slider.Max(), 100);
    EXPECT_EQ(slider.PageSize(), 20);
    slider.SetPosition(150);
    EXPECT_EQ(slider.Position(), 100);
    slider.SetRange(10, 20);
    EXPECT_EQ(slider.Position(), 20);
    slider.SetPosition(3);
    EXPECT_EQ(slider.Position(), 10);
}

TEST(ProgressModel, MessagesAnswerThePreviousValues)
{
    ProgressModel bar;
    EXPECT_EQ(bar.SetRange(0, 50), MAKELRESULT(0, 100));
    EXPECT_EQ(bar.SetPosition(80), 0);
    EXPECT_EQ(bar.Position(), 50);
    EXPECT_EQ(bar.SetStep(20), 10);
    bar.SetPosition(40);
    // 40 + 20 = 60 lies 10 beyond the end of 50, hence the 10 below.
    EXPECT_EQ(bar.StepIt(), 40);
    // Stepping past the end starts over from the beginning.
    EXPECT_EQ(bar.Position(), 10);
}

} // namespace
} // namespace morvel
