#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <stdexcept>

class TaskFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Removes from a crontab text every task of the Ferolt block whose program lies in baseFolder
// (only the lines the program wrote), and the block's markers once no task is left in it.
struct TaskRemoval
{
    QByteArrayList report;   // "a --- b" per task looked at
    QByteArray crontab;      // the text afterwards
    bool changed = false;    // something was deleted

    static TaskRemoval run(const QByteArray &crontab, const QByteArray &baseFolder);
};
