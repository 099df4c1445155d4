#pragma once

// The pop-up editor that the document editors open inside a grid cell to edit the product
// description of a position in one of its ten languages.

#include "platform/ui/FormBase.h"

#include <QTimer>
#include <functional>

class QAction;
class QTextEdit;
class QToolBar;
class TAdvGlassButtonFerolt;

// The positions' data as the pop-up sees it. Its tag tells the opener the outcome:
// 1 take the text over, 2 discard it.
class TRichEditPopupDatenQuelle
{
public:
    virtual ~TRichEditPopupDatenQuelle() = default;
    virtual QString feldText(const QString &feldName) const = 0;
    virtual void setFeldText(const QString &feldName, const QString &text) = 0;
    int Tag = 0;
};

// Builds the formatting toolbar of an editor into the panel and returns the object that owns it
// (freed with the pop-up's controller). The program installs the rich-text controller's; while
// none is installed the pop-up shows no toolbar.
using RichTextToolbarFactory = std::function<QObject *(QTextEdit *editor, QToolBar *panel)>;
RichTextToolbarFactory &richTextToolbarFactory();

// Set by the opening editor before the pop-up is shown.
extern int RichEditPopupSprache;
extern TRichEditPopupDatenQuelle *RichEditPopupDatenQuelle;

class TFO_RichEditPopup01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_RichEditPopup01(QWidget *parent = nullptr);

    void pub_RichViewControllerErzeugen();
    void pub_RichViewControllerFreigeben();
    void pub_RichViewEditFokusTimerSetzen(bool aktiv);

    // The field the editor is bound to ("PRODUCT_DESCRIPTION_L01" .. "_L10"); empty when unbound.
    QString feldName() const { return m_feldName; }
    bool hatController() const { return RzToolbarRichViewEditProduktbeschreibung != nullptr; }

    QTextEdit *DBRichViewEditProduktBeschreibung;
    QToolBar *RzToolbarRichViewEditProduktbeschreibung = nullptr;
    TAdvGlassButtonFerolt *ButtonUebernehmen;
    TAdvGlassButtonFerolt *ButtonAbbrechen;
    QTimer TimerRichViewEditFokus;

signals:
    // The pop-up window that holds the editor closed with this result (1 OK, 2 Cancel).
    void popupClosed(int result);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inPopupWindow() const;
    void finish(int tag, int result);

    QString m_feldName;
    bool m_loading = false;
    QObject *m_controller = nullptr;
};
