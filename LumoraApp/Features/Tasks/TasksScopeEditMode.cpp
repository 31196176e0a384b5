/*
 * Derives a mode's id from its case and record id, not from the record's contents, so editing the
 * same area again gives the same id.
 */
#include "Features/Tasks/TasksScopeEditMode.h"

namespace lumora::TasksScopeEditSheet {

QString Mode::id() const
{
    if (as<NewArea>())
        return u"new-area"_qs;
    if (const EditArea *edit = as<EditArea>())
        return u"area-"_qs + edit->area.id;
    if (const NewProject *create = as<NewProject>())
        return u"new-project-"_qs + create->defaultAreaId.value_or(QString());
    return u"project-"_qs + as<EditProject>()->project.id;
}

} // namespace lumora::TasksScopeEditSheet
