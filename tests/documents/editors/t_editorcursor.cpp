// The pointer while a document is opened through its kind's editor: the hourglass while it opens,
// the normal pointer over the question about a document locked elsewhere and in the window.

#include "EditorFixture.h"

#include "02_Bewegungsdaten/01_Angebote/OfferParts.h"
#include "02_Bewegungsdaten/01_Angebote/uFO_AngebotNeuBearbeiten01.h"
#include "documents/editors/DocumentEditorWindow.h"
#include "platform/ui/DialogSeam.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// No pointer of its own is shown: -1.
int zeiger() { return QGuiApplication::overrideCursor() ? int(QGuiApplication::overrideCursor()->shape()) : -1; }

TEST_F(Bearbeitungsmodul, TheHourglassShowsWhileADocumentOpensButNotOverTheLockQuestionNorInTheWindow)
{
    ferolt::offers::registerOfferParts();
    kopf(0, 5, QStringLiteral("AN-5"));
    position(0, 5, 1, 1, ptNormal, P, 2);
    sperrenAnderswo(QStringLiteral("MOV_OFFERS"), 5);

    int ueberDerFrage = -2, darunter = -2, imFenster = -2;
    dialoge->setInspector([&](const ferolt::ui::DialogRequest &) {
        ueberDerFrage = zeiger();
        // What the opening shows beneath the question's pointer.
        if (QGuiApplication::overrideCursor()) {
            QGuiApplication::restoreOverrideCursor();
            darunter = zeiger();
            QGuiApplication::setOverrideCursor(Qt::CursorShape(ueberDerFrage));
        }
    });
    dialoge->queue(ferolt::ui::FirstCustomButton); // "Schreibgeschützt öffnen"
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<ferolt::documenteditors::DocumentEditorWindow *>(QApplication::activeModalWidget());
        if (!w)
            return;
        imFenster = zeiger();
        QTest::mouseClick(w->ButtonAbbrechen, Qt::LeftButton);
    });
    EXPECT_EQ(ferolt::offers::AngebotBearbeiten(trans.get(), {{5, false}}, false, {}), -2);
    EXPECT_EQ(ueberDerFrage, int(Qt::ArrowCursor));
    EXPECT_EQ(darunter, int(Qt::WaitCursor));
    EXPECT_EQ(imFenster, -1);
    EXPECT_EQ(zeiger(), -1) << "nothing left over once the editor is closed";
}

} // namespace
