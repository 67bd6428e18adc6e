#pragma once
// Builds one widget per shown control of the control table and lays them out:
// the command and editing panels down the left, text entry and the group-mode
// box along the top. The preview takes the rest of the client area; the editor
// places it from the main-item edit box, so nothing is laid out there.
#include "editor/control_table.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <array>
#include <QGroupBox>
#include <QWidget>
#include <map>

namespace sw {

// A group box whose enabled state greys only its caption. The panel's group
// boxes frame controls that are enabled and disabled one by one; disabling a
// frame must not lock the controls inside it.
class PanelGroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;
    void setCaptionEnabled(bool on);
    bool captionEnabled() const { return captionEnabled_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool captionEnabled_ = true;
};

struct ControlWidgets {
    std::map<int, QWidget*> byId; // every control of a shown section, by id
    QWidget* leftPanel = nullptr;
    // The left panel's two columns, side by side; the window may stack them.
    QBoxLayout* panelColumns = nullptr;
    // The text row's grid: each box's caption line, the spacing controls
    // beside the boxes or (SetTextRowNarrow) above them.
    QGridLayout* topRowGrid = nullptr;
    QLayout* spacingControls = nullptr;
    std::array<QLayout*, 3> entryCaptions{};
    QWidget* topRow = nullptr;
};

// The widgets are children of `client`. Controls of the hidden section get no
// widget, and the board check's panel is built on its own (check_panel.h). A step button keeps its caption in the "swCaption" property and
// shows its picture instead.
ControlWidgets BuildControlPanel(QWidget* client);
// Puts the tab and calorie spacing controls above the edit boxes (narrow) or
// beside them. Never below: the preview starts right under the boxes.
void SetTextRowNarrow(const ControlWidgets& widgets, bool narrow);

// The installed scalable font families, each once (fontconfig's
// "Family [Foundry]" variants folded into the family), sorted.
QStringList InstalledFontFamilies();
// Fills the font combo with them, keeping the text it shows.
void FillFontCombo(QComboBox& combo);

// The widget of one control of the table, as the panels make it.
QWidget* MakeControlWidget(const ControlSpec& spec, QWidget* parent);

// The caption of a control's widget, as the table wrote it.
QString WidgetCaption(const QWidget* w);
void SetWidgetCaption(QWidget* w, const QString& caption);

} // namespace sw
