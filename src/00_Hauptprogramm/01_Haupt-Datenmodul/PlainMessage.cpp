/*
 * Fills a dialog request titled with the application's name and passes it to showDialog.
 */
#include "PlainMessage.h"

#include "platform/ui/DialogSeam.h"

#include <QCoreApplication>

void plainMessage(const QString &text)
{
    ferolt::ui::DialogRequest r;
    r.kind = ferolt::ui::DialogKind::Message;
    r.caption = QCoreApplication::applicationName();
    r.text = text;
    r.buttons = {ferolt::ui::ButtonOk};
    ferolt::ui::showDialog(r);
}
