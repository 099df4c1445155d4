#pragma once

// The design surface of one report: its bands stacked under caption bars on the page's
// printable width, the grid, and every component drawn as it prints. Mouse and keys place,
// select, move and size components and drag band heights; each change is one undo step of the
// session.

#include "DesignGeometry.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace report {
class Band;
class Component;
class Report;
class ReportObject;
class SubReport;
} // namespace report

namespace report::designer {

class DesignSession;

class DesignCanvas : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CaptionHeight = 18;
    static constexpr int HandleSize = 6;

    DesignCanvas(DesignSession &session, Report &report, QWidget *parent = nullptr);
    ~DesignCanvas() override;

    Report &report() const { return m_report; }
    const DesignScale &scale() const { return m_scale; }
    double zoom() const { return m_scale.zoom(); }
    void setZoom(double zoom);
    // The page's printable width in micrometres (paper less margins, turned for landscape).
    int pageWidth() const;
    int contentHeight() const; // of every band with its caption, in pixels at zoom 1

    // The kind a click or a dragged rectangle places next; empty: select.
    QString placingKind() const { return m_placing; }
    void setPlacingKind(const QString &kind);

    // Pixel rectangles on the canvas.
    QRect bandRect(const Band *band) const;
    QRect captionRect(const Band *band) const;
    QRect componentRect(const Component *component) const;
    Band *bandAt(const QPoint &pos) const;
    // The topmost component under the point (components of regions before their region).
    Component *componentAt(const QPoint &pos) const;
    // The band last clicked (the target of paste).
    Band *currentBand() const;
    void setCurrentBand(Band *band);

    QSize sizeHint() const override;

signals:
    void placed();
    void subReportOpened(report::SubReport *subReport);
    void contextMenuRequested(report::ReportObject *object, const QPoint &globalPos);
    void zoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Private;
    void relayout();
    void finishDrag(const QPoint &pos);
    std::unique_ptr<Private> d;
    DesignSession &m_session;
    Report &m_report;
    DesignScale m_scale;
    QString m_placing;
};

} // namespace report::designer
