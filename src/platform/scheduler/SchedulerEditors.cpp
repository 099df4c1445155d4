/*
 * Keeps one process-wide set of editor callbacks, empty until assigned elsewhere.
 */
#include "SchedulerEditors.h"

namespace scheduler {

EditorClasses &editorClasses()
{
    static EditorClasses classes;
    return classes;
}

} // namespace scheduler
