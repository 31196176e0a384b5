#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// One piece of the shown report: a top-level Markdown block as rich text, or its plain text when the
// Markdown gave nothing to show.
struct InsuranceReportBlock {
    Q_GADGET
    QML_VALUE_TYPE(insuranceReportBlock)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool rich MEMBER rich CONSTANT)

public:
    QString text;
    bool rich = false;

    bool operator==(const InsuranceReportBlock &) const = default;
};

// The report's top-level blocks (paragraphs, headings, tables, lists), split at blank lines outside
// code fences, so that no one view has to lay out the whole report at once.
QStringList insuranceReportChunks(const QString &markdown);

// The report as the preview shows it. The report carries the server's texts unescaped, so raw HTML
// is not interpreted and every image is dropped: the preview never fetches anything. Safe to run on
// a worker thread.
QList<InsuranceReportBlock> insuranceReportPreview(const QString &markdown);

} // namespace lumora
