#pragma once
// A saved layout with one strip of each kind (texts with prices, a picture, a
// colour box, a column of items for group mode), opened by the open button,
// and the user's steps on it through the handlers at points taken from what
// the last redraw recorded.
#include "editor_fixture.h"

#include <QImage>

namespace sw::test {

inline constexpr StripRef kTextStrip{0, 1};
inline constexpr StripRef kPictureStrip{0, 3};
inline constexpr StripRef kColourStrip{1, 2};
inline constexpr StripRef kFreeCell{1, 5};
inline constexpr int kGroupRows[] = {6, 8};
inline constexpr KeyModifiers kShiftKey{true, false, false};
inline constexpr KeyModifiers kControlKey{false, true, false};

inline QPoint CentreOf(const FloatRect& r) { return QPoint(int(r.X + r.Width / 2), int(r.Y + r.Height / 2)); }

class EditingBoardTest : public EditorTest {
public:
    void SetUp() override
    {
        EditorTest::SetUp();
        const QString picture = tempPath("salad.jpg");
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(QColor(30, 160, 40));
        ASSERT_TRUE(image.save(picture, "JPEG", 95));
        const QString package = makePackage("Lunch", 2, 10, [&](MenuBoard& b) {
            MenuStrip& text = b.strip(kTextStrip);
            text.MainItem.Text = "Burger";
            text.Prices.Text = "4.99^6.49";
            MenuStrip& pic = b.strip(kPictureStrip);
            pic.SubImageFileName = picture;
            pic.SubImageCropPercentageX = 100;
            pic.SubImageCropPercentageY = 100;
            pic.XSizeFactor = 0.5;
            pic.XOffsetFactor = 0.1;
            MenuStrip& colour = b.strip(kColourStrip);
            colour.BackGroundColor = PaletteColor(5);
            colour.XSizeFactor = 0.6;
            colour.SubItems.Text = "crispy";
            for (int row : kGroupRows)
                b.strip(0, row).MainItem.Text = QString("Item %1").arg(row);
        });
        makeDialog().OnInitDialog();
        openByButton(package);
        ASSERT_TRUE(ctx().LayoutLoaded());
        prompter.messages.clear();
    }

    CSignwrightDlg& window() { return *dlg; }
    EditorContext& ctx() { return dlg->context(); }
    MenuStrip& strip(StripRef r) { return ctx().Board.strip(r); }
    FloatRect textRect(StripRef s, int block) { return ctx().Geometry.TextBlockRect(s, TextBlockKind(block)); }
    void click(QPoint p, KeyModifiers keys = {}) { dlg->OnLButtonDown(p, keys); }
    void clickText(StripRef s, int block = 0) { click(CentreOf(textRect(s, block))); }
    // The first price of the prices block.
    void clickPrice(StripRef s)
    {
        const FloatRect r = textRect(s, 2);
        click(QPoint(int(r.X + r.Width * 0.2f), int(r.Y + r.Height / 2)));
    }
    void clickPicture(StripRef s) { click(CentreOf(ctx().Geometry.PictureHitRect(s))); }
    // Inside the colour box, below its text.
    void clickColourBox(StripRef s)
    {
        const FloatRect box = PictureBoxWindow(strip(s), ctx().Geometry.StripRect(s));
        click(QPoint(int(box.X + box.Width * 0.9f), int(box.Y + box.Height * 0.9f)));
    }
    void clickOutside() { click(QPoint(2, 2)); }
    void clickSwatch(int index)
    {
        const EdgeRect& s = ctx().Preview.SwatchRects[std::size_t(index)];
        click(QPoint((s.left + s.right) / 2, (s.top + s.bottom) / 2));
    }
    // The whole new content of an edit box, typed with the caret at its end.
    void type(int box, const QString& text)
    {
        controls.setText(box, text);
        dlg->OnEditChanged(box);
    }
    void drag(QPoint from, QPoint to, KeyModifiers keys = {})
    {
        dlg->OnRButtonDown(from, keys);
        dlg->OnRButtonUp(to, keys);
    }
    void toggle(int checkBox)
    {
        controls.check(checkBox, !controls.isChecked(checkBox));
        dlg->OnCommand(checkBox);
    }
    void groupOf(std::initializer_list<int> rows)
    {
        for (int row : rows)
            click(CentreOf(textRect({0, row}, 0)), kShiftKey);
    }
    // The preview as the user sees it.
    QImage preview() { return dlg->surface().copy(ctx().Geometry.PreviewImageRect.toQRectF().toAlignedRect()); }
    // Whether the save question came since `from` messages were recorded.
    bool askedToSave(std::size_t from = 0) const
    {
        for (std::size_t i = from; i < prompter.messages.size(); ++i)
            if (prompter.messages[i].text == kSaveChangesQuestion)
                return true;
        return false;
    }
};

} // namespace sw::test
