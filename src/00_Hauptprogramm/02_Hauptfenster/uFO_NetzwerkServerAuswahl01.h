#pragma once

// The small window in which the user picks the computer of the network on which the database
// server runs, instead of typing its address.

#include "platform/ui/FormBase.h"

#include <QStringList>
#include <functional>

class QAction;
class QLabel;
class QTreeWidget;
class TAdvGlassButtonFerolt;

class TFO_NetzwerkServerAuswahlDM
{
public:
    QString IPAdresse;
    QString ComputerName;
    QString InformationsText;
    // The only computers that may be shown; not owned; none: every computer of the network.
    const QStringList *ComputerNamen = nullptr;
};

class TFO_NetzwerkServerAuswahl01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    TFO_NetzwerkServerAuswahl01(TFO_NetzwerkServerAuswahlDM &dm, QWidget *parent = nullptr);

    void FormShow();
    void FormActivate();
    void ActionUebernehmenExecute();

    QString AusgewaehlterServer;
    QLabel *LabelInformation;
    QTreeWidget *VirtualExplorerTreeviewNetzwerk;
    QLabel *cxLabelHinweisLaden;
    QAction *ActionUebernehmen;
    QAction *ActionSchliessen;
    TAdvGlassButtonFerolt *ButtonUebernehmen;
    TAdvGlassButtonFerolt *ButtonAbbrechen;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TFO_NetzwerkServerAuswahlDM &m_dm;
    bool m_gezeigt = false;
};

// 1 when a server was taken over (address and name set), 2 when cancelled (both unchanged).
int NetzwerkServerAuswahlAnzeigen(QString &IPAdresse, QString &ComputerName, const QString &InformationsText,
                                  const QStringList *ComputerNamen, QWidget *parent = nullptr);

// The computers of the network as the system's network view shows them: the names of the
// network neighbourhood and of the computers the hosts file knows (loopback left out). Tests
// and other installations may replace the source; an empty one restores it.
using NetzwerkAnsichtQuelle = std::function<QStringList()>;
void setNetzwerkAnsichtQuelle(NetzwerkAnsichtQuelle quelle);
QStringList NetzwerkComputerErmitteln();
