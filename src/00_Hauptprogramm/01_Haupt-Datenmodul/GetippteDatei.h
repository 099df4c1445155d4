#pragma once

// A file field that takes a typed path beside the file its button chooses: the path is taken on
// Enter or when the field is left, once it names a file; one that names none is refused in German
// and the field shows its file again.

#include <QObject>
#include <functional>

class QLineEdit;

class TGetippteDatei : public QObject
{
public:
    // Aktuell: what the field shows for its file now. Uebernehmen: takes the absolute path of the
    // typed file, or the empty text when the field was emptied.
    TGetippteDatei(QLineEdit *Feld, std::function<QString()> Aktuell, std::function<void(const QString &)> Uebernehmen);

    // Takes what the field holds now; false when it names no file (then said in German).
    bool Pruefen();

private:
    QLineEdit *m_feld;
    std::function<QString()> m_aktuell;
    std::function<void(const QString &)> m_uebernehmen;
    bool m_prueft = false;
};
