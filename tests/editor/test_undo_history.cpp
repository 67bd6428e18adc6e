/*
 * UndoHistory keeps copies of single strips as records. Push stores a cell's current strip, and
 * its flag joins the record to the step of the record below it. PopStep restores every record of
 * the newest step to the board and returns them. DropIfUnchanged removes the top record only if it
 * still equals the strip given to it.
 */
#include "editor/undo_history.h"

#include <gtest/gtest.h>

using namespace sw;

TEST(UndoHistory, OneRestoreBringsBackAWholeStepAndOnlyThatStep)
{
    MenuBoard board;
    UndoHistory undo;
    EXPECT_TRUE(undo.PopStep(board).empty()); // nothing to undo is harmless

    board.strip(0, 0).MainItem.Text = "Soup";
    undo.Push(board, {0, 0}, false); // a text edit
    board.strip(0, 0).MainItem.Text = "Stew";

    for (int row = 1; row <= 3; ++row) {
        board.strip(1, row).MainItem.Text = QString("Item %1").arg(row);
        // The first row starts a new step. Rows 2 and 3 pass true and join it, so the three form
        // one step above the text edit.
        undo.Push(board, {1, row}, row > 1); // a group delete of three
    }
    for (int row = 1; row <= 3; ++row)
        ResetStrip(board.strip(1, row));
    // UndoIndex is the index of the top record: four records give 3, and one record left gives 0.
    EXPECT_EQ(undo.UndoIndex(), 3);

    const auto restored = undo.PopStep(board);
    EXPECT_EQ(restored.size(), 3u);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(board.strip(1, row).MainItem.Text, QString("Item %1").arg(row));
    EXPECT_EQ(board.strip(0, 0).MainItem.Text, "Stew");
    EXPECT_EQ(undo.UndoIndex(), 0);

    undo.PopStep(board);
    EXPECT_EQ(board.strip(0, 0).MainItem.Text, "Soup");
    EXPECT_FALSE(undo.HasRecords());
}

TEST(UndoHistory, RecordsAreDeepCopiesAndOnlyAnUnchangedTopIsDropped)
{
    MenuBoard board;
    board.strip(2, 2).Prices.Text = "1.99";
    UndoHistory undo;
    undo.Push(board, {2, 2}, false);
    board.strip(2, 2).Prices.Text = "2.49";
    // Changing the board leaves the record as it was, so the record holds a copy of the strip.
    EXPECT_FALSE(undo.DropIfUnchanged(board.strip(2, 2)));
    EXPECT_EQ(undo.records().back().Strip.Prices.Text, "1.99");

    board.strip(2, 2).Prices.Text = "1.99";
    EXPECT_TRUE(undo.DropIfUnchanged(board.strip(2, 2)));
    EXPECT_FALSE(undo.HasRecords());
    EXPECT_FALSE(undo.DropIfUnchanged(board.strip(2, 2)));
}

TEST(UndoHistory, AStepThatChangedNothingRestoresNothingButIsConsumed)
{
    MenuBoard board;
    UndoHistory undo;
    undo.Push(board, {0, 1}, false);
    // A step whose record equals the board restores nothing, yet it is still removed.
    EXPECT_TRUE(undo.PopStep(board).empty());
    EXPECT_FALSE(undo.HasRecords());
}

TEST(UndoHistory, OnlyAnUnchangedOneCellStepOfTheSameCellIsDropped)
{
    MenuBoard board;
    board.strip(0, 3).MainItem.Text = "Tea";
    board.strip(1, 3).MainItem.Text = "Tea"; // equal strips in another cell
    UndoHistory undo;

    undo.Push(board, {1, 3}, false);
    // The top record belongs to {1, 3}. Equal strip contents in another cell are not enough to
    // drop it.
    EXPECT_FALSE(undo.DropIfUnchanged({0, 3}, board.strip(0, 3))); // another cell's record
    undo.Push(board, {0, 3}, true);
    // This record joined the step below, so it is kept even though nothing changed.
    EXPECT_FALSE(undo.DropIfUnchanged({0, 3}, board.strip(0, 3))); // part of a longer step
    EXPECT_EQ(undo.UndoIndex(), 1);

    undo.Push(board, {0, 3}, false);
    EXPECT_TRUE(undo.DropIfUnchanged({0, 3}, board.strip(0, 3)));
    EXPECT_EQ(undo.UndoIndex(), 1);
}
