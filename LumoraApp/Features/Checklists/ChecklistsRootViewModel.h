#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// The two segments of the checklists tab; the raw value is the title shown and the identity.
enum class ChecklistsSegment { mine, templates };

QString rawValue(ChecklistsSegment segment);
// Only the exact titles "我的清单" and "模板库".
std::optional<ChecklistsSegment> checklistsSegmentFromRaw(QStringView raw);

// The checklists tab's own state: the segment shown below the control and the stack of opened lists
// (their ids, the first at the bottom). The stack belongs to the tab, so it survives a segment switch;
// both live as long as the tab and are never saved. Every start begins on "我的清单" with no list open.
class ChecklistsRootViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList segments READ segments CONSTANT)
    Q_PROPERTY(QString segment READ segment WRITE setSegment NOTIFY segmentChanged)
    Q_PROPERTY(int segmentIndex READ segmentIndex NOTIFY segmentChanged)
    Q_PROPERTY(bool showsTemplates READ showsTemplates NOTIFY segmentChanged)
    // The ids, as ints.
    Q_PROPERTY(QVariantList path READ pathValue NOTIFY pathChanged)
    Q_PROPERTY(int depth READ depth NOTIFY pathChanged)

public:
    explicit ChecklistsRootViewModel(QObject *parent = nullptr);

    QStringList segments() const;
    QString segment() const { return rawValue(m_segment); }
    // A text that is no segment's title changes nothing.
    void setSegment(const QString &title);
    ChecklistsSegment currentSegment() const { return m_segment; }
    int segmentIndex() const { return int(m_segment); }
    bool showsTemplates() const { return m_segment == ChecklistsSegment::templates; }

    const QList<qint64> &path() const { return m_path; }
    QVariantList pathValue() const;
    int depth() const { return int(m_path.size()); }

    // What the segment screens ask for: open a list on top of the stack, switch the segment.
    Q_INVOKABLE void openList(qint64 id);
    Q_INVOKABLE void openTemplates() { setSegment(rawValue(ChecklistsSegment::templates)); }
    Q_INVOKABLE void backToMine() { setSegment(rawValue(ChecklistsSegment::mine)); }
    // The back button, Esc and the system's back: the top list goes. Nothing with no list open.
    Q_INVOKABLE void pop();

Q_SIGNALS:
    void segmentChanged();
    void pathChanged();

private:
    ChecklistsSegment m_segment = ChecklistsSegment::mine;
    QList<qint64> m_path;
};

} // namespace lumora
