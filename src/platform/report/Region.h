/*
 * Joins the two roles of a region: as a Component it is placed like other components, as a
 * ComponentContainer it keeps a list of its own.
 */
#pragma once

// A region: a frame that holds components of its own and moves and stretches with them.

#include "Component.h"

namespace report {

// Component must stay the first base, since moc expects the QObject side there. The stretch
// property uses accessors that are inherited.
class Region : public Component, public ComponentContainer
{
    Q_OBJECT
    Q_CLASSINFO("lengths", "penWidth")
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)
    Q_PROPERTY(QColor penColor READ penColor WRITE setPenColor)
    Q_PROPERTY(int penWidth READ penWidth WRITE setPenWidth)
public:
    explicit Region(QObject *parent = nullptr);
    ~Region() override;
    QString kind() const override { return QStringLiteral("Region"); }

    const QString &caption() const { return m_caption; }
    void setCaption(const QString &c) { m_caption = c; }
    const QColor &penColor() const { return m_penColor; }
    void setPenColor(const QColor &c) { m_penColor = c; }
    int penWidth() const { return m_penWidth; }
    void setPenWidth(int v) { m_penWidth = v; }


private:
    QString m_caption;
    QColor m_penColor = Qt::black;
    // Named in the "lengths" class info, unlike the other properties here.
    int m_penWidth = 0;
};

} // namespace report
