#pragma once

#include <QByteArray>
#include <stdexcept>

// The user's crontab as one text: through "crontab -l" / "crontab -", or the file that
// FEROLT_CRONTAB names (tests), which is then replaced atomically.
class CrontabError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace Crontab {
QByteArray read();
void write(const QByteArray &content);
}
