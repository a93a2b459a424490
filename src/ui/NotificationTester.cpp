/*
 * Passes the component's `text` to the world's notification manager when called, and does nothing
 * when no manager is found.
 */
#include "ui/NotificationTester.h"

#include "engine/scene/reflection.h"
#include "ui/NotificationManager.h"

namespace fm {

void NotificationTester::ShowNotification() {
    if (NotificationManager* toast = NotificationManager::of(world()))
        toast->DisplayNotification(text);
}

void NotificationTester::describe(eng::TypeInfo<NotificationTester>& t) {
    t.field("text", &NotificationTester::text)
        .method("ShowNotification", &NotificationTester::ShowNotification);
}

}  // namespace fm
