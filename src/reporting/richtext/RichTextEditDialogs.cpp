/*
 * Two modal dialogs, each built on the stack, run with exec and read afterwards. The caller's
 * reference is written only after acceptance, so a cancelled dialog leaves it as it was.
 */
#include "RichTextEditDialogs.h"

#include "platform/ui/SaveCancelRow.h"

#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ferolt::reporting {

bool TabellenGroesseAbfragen(QWidget *owner, int &zeilen, int &spalten)
{
    QDialog d(owner);
    d.setWindowTitle(QStringLiteral("Tabelle einfügen"));
    auto *l = new QVBoxLayout(&d);
    auto *form = new QFormLayout;
    auto *z = new QSpinBox(&d);
    // The range is set before the value because a new QSpinBox ends at 99 and would cut a caller's
    // 200 down to that. With the range in place, 0 opens as 1 and 600 as 500.
    z->setRange(1, 500);
    z->setValue(zeilen);
    auto *s = new QSpinBox(&d);
    s->setRange(1, 50);
    s->setValue(spalten);
    form->addRow(QStringLiteral("Anzahl der Zeilen:"), z);
    form->addRow(QStringLiteral("Anzahl der Spalten:"), s);
    l->addLayout(form);
    ui::addSaveCancelRow(&d, l, QDialog::Rejected, QStringLiteral("OK"));
    if (d.exec() != QDialog::Accepted)
        return false;
    zeilen = z->value();
    spalten = s->value();
    return true;
}

bool SymbolAbfragen(QWidget *owner, QChar &zeichen)
{
    QDialog d(owner);
    d.setWindowTitle(QStringLiteral("Symbol einfügen"));
    auto *l = new QVBoxLayout(&d);
    auto *raster = new QGridLayout;
    raster->setSpacing(1);
    // The printable characters of Latin-1 and the common typographic ones.
    QList<char16_t> zeichenListe;
    for (char16_t c = 0x21; c < 0x7F; ++c)
        zeichenListe << c;
    for (char16_t c = 0xA1; c <= 0xFF; ++c)
        zeichenListe << c;
    for (const char16_t c : {u'€', u'–', u'—', u'‚', u'„', u'“', u'”', u'‘', u'’', u'•', u'…', u'‰', u'™', u'←', u'→', u'↑', u'↓', u'√', u'∞', u'≈', u'≠', u'≤', u'≥'})
        zeichenListe << c;
    int i = 0;
    // Stays null until a button is clicked; the check after exec takes null as no choice.
    QChar gewaehlt;
    for (const char16_t c : zeichenListe) {
        auto *b = new QPushButton(QString(QChar(c)), &d);
        b->setFixedSize(26, 26);
        // The character is captured by value because the loop variable is gone when the click
        // comes. The dialog and gewaehlt are captured by reference, which holds because both
        // outlive exec.
        QObject::connect(b, &QPushButton::clicked, &d, [&d, &gewaehlt, c] {
            gewaehlt = QChar(c);
            d.accept();
        });
        // Rows of 24 buttons: index 30 lands in row 1, column 6.
        raster->addWidget(b, i / 24, i % 24);
        ++i;
    }
    l->addLayout(raster);
    if (d.exec() != QDialog::Accepted || gewaehlt.isNull())
        return false;
    zeichen = gewaehlt;
    return true;
}

} // namespace ferolt::reporting
