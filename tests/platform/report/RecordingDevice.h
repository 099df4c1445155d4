#pragma once

#include "platform/report/PrintDevice.h"
#include "platform/report/ReportPage.h"

// A print device that keeps what it was given instead of printing it.
class RecordingDevice : public report::PrintDevice
{
public:
    void print(const QList<report::ReportPage> &pages, const report::PrintJob &job) override
    {
        printed = pages;
        this->job = job;
        emit finished();
    }
    QList<report::ReportPage> printed;
    report::PrintJob job;
};
