// The editor as the program starts it (RunEditor, the same start-up, signals
// and shutdown), driven by real mouse and key events the way a user edits a
// price, for the tests that kill it. Started with the layout to open:
//
//   SW_DRIVER_PRICES="7.77,8.88"   each: Escape, click the first price of the
//                                  strip in column 0, row 2, type the price; the
//                                  next edit waits until the recovery copy holds
//                                  the one before
//   SW_DRIVER_THEN=stay|close      afterwards keep running (to be killed) or
//                                  close the window, answering No to the save offer
//
// Reports on standard output, one line each: "edited N <prices text>" after
// edit N (from 1), "copied N" once the recovery copy holds it.
#include "app/run_editor.h"
#include "app/signwright_app.h"
#include "editor/control_ids.h"
#include "editor/signwright_dlg.h"
#include "layout_io/recovery_copy.h"
#include "ui/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

using namespace sw;

constexpr StripRef kStrip{0, 2};

struct Driver {
    CSignwrightApp* app = nullptr;
    QStringList prices;
    bool closeAfter = false;
    int edited = 0; // edits typed
    int copied = 0; // edits seen in the recovery copy
    bool closing = false;
    QString lastText;
    bool askedRecovery = false;

    static void Say(const QString& line)
    {
        std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
        std::fflush(stdout);
    }

    // Message boxes on the way, each named on the output: No to the save
    // offer, anything else closed. The start's recovery question is left
    // showing, to be killed while it waits.
    bool AnswerModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return false;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box && box->text().startsWith(QLatin1String("Signwright was closed before"))) {
            if (!askedRecovery)
                Say(QStringLiteral("asked: ") + box->text());
            askedRecovery = true;
            return true;
        }
        if (box)
            Say(QStringLiteral("asked: ") + box->text());
        if (box)
            if (QAbstractButton* no = box->button(QMessageBox::No)) {
                no->click();
                return true;
            }
        modal->close();
        return true;
    }

    bool CopyHolds(const QString& text) const
    {
        MenuBoard board;
        RecoveryInfo info;
        QStringList missing;
        return LoadRecoveryCopy(app->workFolderPath(), board, info, nullptr, missing)
            && board.strip(kStrip).Prices.Text == text;
    }

    void Edit(MainWindow& w, EditorContext& ctx)
    {
        QTest::keyClick(&w, Qt::Key_Escape);
        const FloatRect r = ctx.Geometry.TextBlockRect(kStrip, TextBlockKind::Prices);
        QTest::mouseClick(w.clientArea(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(r.X + r.Width * 0.2f), int(r.Y + r.Height * 0.5f)));
        QTest::keyClicks(w.control(ctl::PricesEdit), prices[edited]);
        ++edited;
        lastText = ctx.Board.strip(kStrip).Prices.Text;
        Say(QStringLiteral("edited %1 %2").arg(edited).arg(lastText));
    }

    void Poll()
    {
        if (AnswerModal())
            return;
        MainWindow* w = app->window();
        CSignwrightDlg* dlg = app->dialog();
        if (!w || !dlg || closing)
            return;
        EditorContext& ctx = dlg->context();
        if (!ctx.LayoutLoaded() || ctx.Geometry.TextBlockRect(kStrip, TextBlockKind::Prices).Width <= 0)
            return;
        if (copied < edited && CopyHolds(lastText))
            Say(QStringLiteral("copied %1").arg(++copied));
        if (edited < prices.size() && copied == edited) {
            Edit(*w, ctx);
            return;
        }
        if (edited == prices.size() && copied == edited && closeAfter) {
            closing = true;
            // Outside this call: the timer does not fire again while its call
            // waits in the save offer's box.
            QTimer::singleShot(0, w, [w] { w->close(); });
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    Driver driver;
    return RunEditor(argc, argv, [&driver](CSignwrightApp& app) {
        driver.app = &app;
        driver.prices = qEnvironmentVariable("SW_DRIVER_PRICES").split(QLatin1Char(','), Qt::SkipEmptyParts);
        driver.closeAfter = qEnvironmentVariable("SW_DRIVER_THEN") == QLatin1String("close");
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, [&driver] { driver.Poll(); });
        poll->start(50);
    });
}
