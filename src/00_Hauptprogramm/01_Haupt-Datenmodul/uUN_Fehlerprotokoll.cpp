/*
 * Writes failures as entries of one XML file per day. An exception of the program gets its entry
 * when it is raised, and the exception keeps a mark; once a handler is known, the mark finds the
 * waiting entry again and its frames are rewritten to end at that handler. Foreign exceptions and
 * plain failures are written once, where they are reported. One mutex guards the instance pointer,
 * one the instance's settings and file work, one the waiting entries; instanceMutex is taken
 * before the instance's own. Flags per thread let a thread pause the log and keep the log from
 * recording itself.
 */
#include "uUN_Fehlerprotokoll.h"

#include "CodeLocation.h"
#include "platform/core/FeroltException.h"
#include "platform/core/LockedFile.h"
#include "uUN_DateiRoutinen.h"
#include "uUN_INIundRegistry.h"
#include "uUN_TextRoutinen.h"

#include "platform/os/PrivateFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QMap>
#include <QLocale>
#include <QMutex>

#include <atomic>
#include <cxxabi.h>
#include <unistd.h>

namespace {

// Highest suffix tried: attempt 0 is the plain day name and 1 to 10 add a number, so up to eleven
// names are tried for an entry.
constexpr int kNumberedNames = 10;
// Callers beyond the raise site written into an entry.
constexpr int kMaxCallerFrames = 24;

// Guards currentLog and stays locked for the whole write of an entry, so the destructor cannot
// free the instance under a writer.
QMutex instanceMutex;
TFehlerProtokoll *currentLog = nullptr;

// The switch for the whole process; a thread writes only while its own pause count is 0 as well.
std::atomic<bool> logEnabled {false};
thread_local int pausesOfThread = 0;
// Set while this thread writes. An exception raised by the writing itself is then skipped;
// recording it would lock the non-recursive instanceMutex a second time on the same thread.
thread_local bool writingOnThread = false;

std::terminate_handler previousTerminate = nullptr;

QString cleanFolder(const QString &folder)
{
    // An empty path stays empty, which later means "no folder set". Any other result ends in a
    // slash, so file names can be appended directly.
    QString path = QDir::fromNativeSeparators(folder.trimmed());
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// The user's regional date and time, to the second.
QString regionalTimestamp(const QDateTime &now)
{
    const QLocale locale = QLocale::system();
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // The long format carries a time zone letter; taking it out can leave a double or trailing
    // blank, which the replacing and the later trimming remove.
    timeFormat.remove(QLatin1Char('t')).replace(QLatin1String("  "), QLatin1String(" "));
    return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') + locale.toString(now.time(), timeFormat.trimmed());
}

QString programFolder()
{
    // applicationDirPath needs the application object, so without one the current directory stands
    // in.
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return cleanFolder(dir);
}

// The folder when none was set: the installation root's ErrorLog folder when the installation
// paths file names an existing root, otherwise the one beside the program.
QString fallbackFolder()
{
    const QString program = programFolder();
    const QString fip = program + QStringLiteral("Ferolt.fip");
    if (QFileInfo::exists(fip)) {
        const QString root = IniWertLesen(fip, QStringLiteral("InstallPaths"), QStringLiteral("Root"));
        if (!root.trimmed().isEmpty()) {
            const QString folder = cleanFolder(root) + QStringLiteral("ErrorLog/");
            // The root's folder counts only when it already exists; it is not created here. The
            // folder beside the program is returned unchecked, and write() creates it.
            if (QFileInfo(folder).isDir())
                return folder;
        }
    }
    return program + QStringLiteral("ErrorLog/");
}

QString dayFileName(const QString &folder, const QDate &day, int attempt)
{
    // Month and day are padded to two digits, so names sort by date. Attempt 0 adds nothing,
    // attempt 2 adds "_02" before the extension.
    QString name = folder + QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month(), 2, 10, QLatin1Char('0')).arg(day.day(), 2, 10, QLatin1Char('0'));
    if (attempt > 0)
        name += QStringLiteral("_%1").arg(attempt, 2, 10, QLatin1Char('0'));
    return name + QStringLiteral(".xml");
}

void appendText(QDomDocument &doc, QDomElement &parent, const QString &name, const QString &text)
{
    QDomElement element = doc.createElement(name);
    element.appendChild(doc.createTextNode(text));
    parent.appendChild(element);
}

// What is known of one failure; write() adds the time and the version. The frames run from the
// raise site outward.
struct Entry
{
    QString type;
    QString message;
    QList<FehlerProtokollFrame> frames;
};

// An entry written when its exception was raised, waiting for the frame that handles it.
struct PendingEntry
{
    QString file;
    int index = -1; // of its "Exception" element in the file
    Entry entry;
    // Handed to handlingFrame when the handler is looked up. A type_info object lives until the
    // program ends, so the pointer may outlast the exception.
    const std::type_info *type = nullptr;
};

// Guards pendingEntries and lastEntryMark; it is not held during file work.
QMutex pendingMutex;
// By mark, oldest first; an exception that is never handled (kept, or lost in another one's
// unwinding) gives way once many are waiting.
QMap<quint64, PendingEntry> pendingEntries;
// Raised before use, so the first mark is 1 and 0 can mean "no entry" in an exception.
quint64 lastEntryMark = 0;
constexpr int kMaxPending = 256;

// The frames up to the handler: the callers from the raise site outward end at the handler's
// own frame, which is marked as handling; a handler not among them (the exception was carried
// to another place) follows the callers.
struct Handler
{
    FehlerProtokollFrame frame; // as written
    CodeLocation code;          // where its code lies
};

void endAtHandler(Entry &entry, const Handler &handler)
{
    // Begins at 1 because frame 0 is the raise site and stays, even when the same routine handles
    // the exception. With the frames raise, A, B, main and a handler in B, everything from index 2
    // on goes and the result is raise, A, handler. In a recursion the innermost match wins.
    for (int i = 1; i < entry.frames.size(); ++i) {
        if (!handler.code.procName.isEmpty() && entry.frames.at(i).procName == handler.code.procName
            && entry.frames.at(i).unit == handler.code.unit) {
            entry.frames.erase(entry.frames.begin() + i, entry.frames.end());
            break;
        }
    }
    entry.frames << handler.frame;
}

void appendFrames(QDomDocument &doc, QDomElement &exception, const Entry &entry)
{
    // Converted once, since every frame repeats the message and type of the entry.
    const QString message = UmlauteErsetzen(entry.message);
    for (int i = 0; i < entry.frames.size(); ++i) {
        const FehlerProtokollFrame &f = entry.frames.at(i);
        // Element names count from 1, so the raise site is "Frame1".
        QDomElement frame = doc.createElement(QStringLiteral("Frame%1").arg(i + 1));
        appendText(doc, frame, QStringLiteral("SourceFile"), f.sourceFile);
        appendText(doc, frame, QStringLiteral("Unit"), f.unit);
        appendText(doc, frame, QStringLiteral("Row"), QString::number(f.row));
        appendText(doc, frame, QStringLiteral("ProcName"), f.procName);
        appendText(doc, frame, QStringLiteral("ExceptionType"), entry.type);
        appendText(doc, frame, QStringLiteral("ExceptionMessage"), message);
        appendText(doc, frame, QStringLiteral("FrameType"), f.frameType);
        appendText(doc, frame, QStringLiteral("ExceptionHandled"), f.handled ? QStringLiteral("True") : QStringLiteral("False"));
        exception.appendChild(frame);
    }
}

// Counts only direct children of the root, the same ones rewriteFrames steps through, so that an
// index means the same in both.
int exceptionCount(const QDomElement &root)
{
    int n = 0;
    for (QDomElement e = root.firstChildElement(QStringLiteral("Exception")); !e.isNull(); e = e.nextSiblingElement(QStringLiteral("Exception")))
        ++n;
    return n;
}

Entry entryOf(const FeroltException &e)
{
    Entry entry {e.className(), e.message(), {}};
    const QList<CodeLocation> locations = raiseSiteFrames(e.addresses(), typeid(e));
    // The raise site comes on top of the limit: index 0 plus up to 24 callers gives at most 25
    // frames.
    for (int i = 0; i < locations.size() && i <= kMaxCallerFrames; ++i) {
        const CodeLocation &l = locations.at(i);
        entry.frames << FehlerProtokollFrame {l.sourceFile, l.unit, l.row, l.procName,
                                              i == 0 ? QStringLiteral("eftUnknown") : QStringLiteral("efkUnknown"), false};
        // What called main is start-up code and tells nothing about the failure, so the list ends
        // with main itself.
        if (l.procName == QLatin1String("main"))
            break;
    }
    // An entry has at least its raise frame, even when no address could be resolved; endAtHandler
    // relies on index 0 being that frame.
    if (entry.frames.isEmpty())
        entry.frames << FehlerProtokollFrame {QString(), QString(), 0, QString(), QStringLiteral("eftUnknown"), false};
    return entry;
}

void recordOnTerminate()
{
    // current_exception is null when terminate was called with no exception in flight; then there
    // is nothing to write.
    if (std::exception_ptr current = std::current_exception())
        TFehlerProtokoll::UnbehandeltProtokollieren(current, QStringLiteral("std::terminate"));
    // Runs after the entry is written, because a terminate handler normally ends the process. One
    // that returns, or none at all, leads to abort, since returning from here is not allowed.
    if (previousTerminate)
        previousTerminate();
    std::abort();
}

} // namespace

// The fields are read and written under the mutex. The folder is either empty or ends in a slash.
struct TFehlerProtokoll::Private
{
    mutable QMutex mutex; // one entry at a time
    QString folder;
    QString version;
    QString lastFile;
    std::function<QDateTime()> clock;
};

// Writes entries; a friend so it may use the instance's state under its mutex.
struct FehlerProtokollWriter
{
    // Appends the entry to the day file; the file and the entry's place in it, or an empty file.
    static QPair<QString, int> write(TFehlerProtokoll &log, const Entry &entry);
    // Writes the frames of an entry anew, once its handler is known.
    static void rewriteFrames(TFehlerProtokoll &log, const QString &fileName, int index, const Entry &entry);
};

// Finds a usable day file, adds the entry to the document read from it and replaces the file. An
// empty file name in the result tells the caller that nothing was written.
QPair<QString, int> FehlerProtokollWriter::write(TFehlerProtokoll &log, const Entry &entry)
{
    TFehlerProtokoll::Private &d = *log.d;
    QMutexLocker lock(&d.mutex);
    // The fallback is looked up for each entry and not stored, so fpPfad() stays empty and a
    // change of the installation paths takes effect with the next entry.
    QString folder = d.folder.trimmed().isEmpty() ? fallbackFolder() : d.folder;
    if (!ferolt::os::makePrivateFolder(folder))
        return {};

    const QDateTime now = d.clock ? d.clock() : QDateTime::currentDateTime();
    LockedFile file;
    QString fileName;
    QDomDocument doc;
    QDomElement root;
    // Leaves either with the file open and root set, or, when no name worked, with the file
    // closed. If the plain day file cannot be parsed, for example, attempt 1 goes on with "_01"
    // and the damaged file stays as it is.
    for (int attempt = 0; attempt <= kNumberedNames; ++attempt) {
        fileName = dayFileName(folder, now.date(), attempt);
        if (!file.open(fileName, LockedFile::Access::CreateReadWrite, LockedFile::Lock::Exclusive))
            continue;
        QByteArray content;
        if (!file.readAll(content)) {
            file.close();
            continue;
        }
        doc = QDomDocument();
        // A file just created is empty and gets a new root; so does one that holds only blanks.
        if (content.trimmed().isEmpty()) {
            root = doc.createElement(QStringLiteral("Errorlog"));
            doc.appendChild(root);
        } else if (doc.setContent(content)) {
            // The declaration is written anew in our own form.
            for (QDomNode n = doc.firstChild(); !n.isNull();) {
                // Taken before the removal, because a removed node no longer has siblings.
                const QDomNode next = n.nextSibling();
                if (n.isProcessingInstruction() && n.nodeName() == QLatin1String("xml"))
                    doc.removeChild(n);
                n = next;
            }
            root = doc.documentElement();
            if (root.isNull()) {
                root = doc.createElement(QStringLiteral("Errorlog"));
                doc.appendChild(root);
            }
        } else {
            file.close(); // damaged: the next numbered file takes the entry
            continue;
        }
        break;
    }
    if (!file.isOpen())
        return {};

    QDomElement exception = doc.createElement(QStringLiteral("Exception"));
    root.appendChild(exception);
    appendText(doc, exception, QStringLiteral("Timestamp"), regionalTimestamp(now));
    appendText(doc, exception, QStringLiteral("Version"), d.version);
    appendFrames(doc, exception, entry);

    // The old declaration was removed above. A second one would make the file unparseable, and the
    // next entry would treat it as damaged.
    const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + doc.toByteArray(2);
    // Replaced beside the old file and renamed over it (under our lock): a crash mid-write cannot
    // leave the day's earlier entries truncated.
    if (!DateiInhaltErsetzen(fileName, bytes))
        return {};
    // Done after the replacement, since the file now under this name is the newly written one.
    ferolt::os::makePrivateFile(fileName);
    // Set only after a successful write, so a failed one leaves the name of the file before it.
    d.lastFile = fileName;
    // The new element is the last one, so with three entries in the file its index is 2.
    return {fileName, exceptionCount(root) - 1};
}

// Reads the file again instead of keeping the document, because other entries may have been added
// in between. New ones go to the end, so the index still fits. On failure the entry stays as it
// was written at the raise.
void FehlerProtokollWriter::rewriteFrames(TFehlerProtokoll &log, const QString &fileName, int index, const Entry &entry)
{
    QMutexLocker lock(&log.d->mutex);
    LockedFile file;
    if (!file.open(fileName, LockedFile::Access::ReadWrite, LockedFile::Lock::Exclusive))
        return;
    QByteArray content;
    QDomDocument doc;
    if (!file.readAll(content) || !doc.setContent(content))
        return;
    for (QDomNode n = doc.firstChild(); !n.isNull();) {
        const QDomNode next = n.nextSibling();
        if (n.isProcessingInstruction() && n.nodeName() == QLatin1String("xml"))
            doc.removeChild(n);
        n = next;
    }
    QDomElement exception = doc.documentElement().firstChildElement(QStringLiteral("Exception"));
    // Index 2 takes two steps from the first entry. If the file has fewer entries, the element
    // becomes null and nothing is changed.
    for (int i = 0; i < index && !exception.isNull(); ++i)
        exception = exception.nextSiblingElement(QStringLiteral("Exception"));
    if (exception.isNull())
        return;
    for (QDomElement f = exception.firstChildElement(); !f.isNull();) {
        const QDomElement next = f.nextSiblingElement();
        // Only the frames are exchanged; the time and version of the raise remain.
        if (f.tagName().startsWith(QLatin1String("Frame")))
            exception.removeChild(f);
        f = next;
    }
    appendFrames(doc, exception, entry);
    DateiInhaltErsetzen(fileName, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + doc.toByteArray(2));
}

namespace {

// Callers use the result only as a yes or no. The instance may be gone a moment later, so
// writeGuarded fetches it again under the lock.
TFehlerProtokoll *loggingInstance()
{
    if (writingOnThread || !TFehlerProtokoll::IstAktiv())
        return nullptr;
    return TFehlerProtokoll::instance();
}

QPair<QString, int> writeGuarded(const Entry &entry)
{
    // The log's own failures are neither shown nor logged.
    QPair<QString, int> written;
    // Set before anything that can fail. As the catch below swallows every exception, the reset
    // after it is always reached.
    writingOnThread = true;
    try {
        QMutexLocker lock(&instanceMutex);
        if (currentLog)
            written = FehlerProtokollWriter::write(*currentLog, entry);
    } catch (...) {
    }
    writingOnThread = false;
    return written;
}

// Writes the entry of one of the program's exceptions and keeps it until its handler is known.
void writeRaised(const FeroltException &e)
{
    Entry entry;
    // Resolving the frames can itself fail; the exception then goes on without an entry.
    try {
        entry = entryOf(e);
    } catch (...) {
        return;
    }
    const QPair<QString, int> written = writeGuarded(entry);
    // Without a written entry there is none to complete later, so nothing is kept waiting.
    if (written.first.isEmpty())
        return;
    QMutexLocker lock(&pendingMutex);
    const quint64 mark = ++lastEntryMark;
    pendingEntries.insert(mark, PendingEntry {written.first, written.second, entry, &typeid(e)});
    // The first key is the smallest mark, hence the oldest: the 257th waiting entry pushes out the
    // first, never itself. The entry pushed out stays in the file without its handler.
    while (pendingEntries.size() > kMaxPending)
        pendingEntries.erase(pendingEntries.begin());
    e.setLogEntry(mark);
}

// The handler is known: the entry's frames end with it.
void writeHandler(const FeroltException &e, const std::function<Handler(const PendingEntry &)> &handlerOf)
{
    // Mark 0 means the raise was not written, for instance because the thread was paused.
    if (writingOnThread || e.logEntry() == 0)
        return;
    PendingEntry pending;
    {
        QMutexLocker lock(&pendingMutex);
        // Missing when an earlier handler already completed the entry or when it was pushed out by
        // newer ones.
        const auto it = pendingEntries.constFind(e.logEntry());
        if (it == pendingEntries.constEnd())
            return;
        // Copied and taken out under the lock, so only the first handler completes an entry; the
        // slow file work follows after the lock is released.
        pending = it.value();
        pendingEntries.erase(it);
    }
    writingOnThread = true;
    try {
        // Called inside the guard because finding the handler can fail too.
        endAtHandler(pending.entry, handlerOf(pending));
        QMutexLocker lock(&instanceMutex);
        if (currentLog)
            FehlerProtokollWriter::rewriteFrames(*currentLog, pending.file, pending.index, pending.entry);
    } catch (...) {
    }
    writingOnThread = false;
}

void recordHandled(const FeroltException &e, const QList<quintptr> &addresses)
{
    writeHandler(e, [&addresses](const PendingEntry &p) {
        const CodeLocation l = handlingFrame(addresses, *p.type);
        // The written frame and the code used for matching come from the same location, so
        // endAtHandler can cut at exactly this routine.
        return Handler {{l.sourceFile, l.unit, l.row, l.procName, QStringLiteral("efkOnException"), true}, l};
    });
}

void recordRaised(const FeroltException &e)
{
    // While the thread is paused the exception gets neither entry nor mark; Nachtragen can write
    // it later.
    if (loggingInstance())
        writeRaised(e);
}

} // namespace

TFehlerProtokoll::TFehlerProtokoll() : d(new Private)
{
    {
        // Set before the recorders are installed, so the first exception they report finds the
        // instance.
        QMutexLocker lock(&instanceMutex);
        currentLog = this;
    }
    FeroltException::setRecorder(&recordRaised);
    FeroltException::setHandledRecorder(&recordHandled);
    previousTerminate = std::set_terminate(&recordOnTerminate);
}

TFehlerProtokoll::~TFehlerProtokoll()
{
    // The hooks go first so that no new entry starts; then a running one is waited for, and d is
    // deleted last.
    FeroltException::setRecorder({});
    FeroltException::setHandledRecorder({});
    std::set_terminate(previousTerminate);
    {
        QMutexLocker lock(&instanceMutex); // waits for an entry being written
        if (currentLog == this)
            currentLog = nullptr;
    }
    logEnabled = false;
    {
        QMutexLocker lock(&pendingMutex);
        // Exceptions still alive keep their marks but find no entry under them any more.
        pendingEntries.clear();
    }
    delete d;
}

int TFehlerProtokoll::EinstellungenSetzen(const QString &LogPfad, const QString &ProgrammVersion, bool aktivieren)
{
    const QString folder = cleanFolder(LogPfad);
    if (!folder.isEmpty())
        ferolt::os::makePrivateFolder(folder);
    {
        QMutexLocker lock(&d->mutex);
        d->folder = folder;
        d->version = ProgrammVersion;
    }
    // Switched on last, so that the first entries already go to the new folder with the new
    // version.
    if (aktivieren)
        Aktivieren();
    return 0;
}

int TFehlerProtokoll::Aktivieren()
{
    // Each call first takes back one pause of this thread: after two calls of Deaktivieren, two of
    // Aktivieren bring the count to 0 and only a third sets logEnabled. Ending a pause thus does
    // not switch on a log that was off.
    if (pausesOfThread > 0)
        --pausesOfThread;
    else
        logEnabled = true;
    return 0;
}

int TFehlerProtokoll::Deaktivieren()
{
    // Touches only this thread's count; logEnabled stays as it is for the others.
    ++pausesOfThread;
    return 0;
}

// Does not ask whether an instance exists; loggingInstance() does that.
bool TFehlerProtokoll::IstAktiv() { return logEnabled && pausesOfThread == 0; }

QString TFehlerProtokoll::fpPfad() const
{
    QMutexLocker lock(&d->mutex);
    return d->folder;
}

QString TFehlerProtokoll::fpVersion() const
{
    QMutexLocker lock(&d->mutex);
    return d->version;
}

QString TFehlerProtokoll::LetzteDatei() const
{
    QMutexLocker lock(&d->mutex);
    return d->lastFile;
}

void TFehlerProtokoll::setClock(std::function<QDateTime()> clock)
{
    QMutexLocker lock(&d->mutex);
    d->clock = std::move(clock);
}

TFehlerProtokoll *TFehlerProtokoll::instance()
{
    QMutexLocker lock(&instanceMutex);
    return currentLog;
}

void TFehlerProtokoll::UnbehandeltProtokollieren(std::exception_ptr exception, const QString &where, const QString &unit)
{
    if (!exception || !loggingInstance())
        return;
    const FehlerProtokollFrame handler {QString(), unit, 0, where, QStringLiteral("efkAnyException"), true};
    Entry entry;
    try {
        // Thrown again only to let the catch clauses tell its type.
        std::rethrow_exception(exception);
    } catch (const FeroltException &e) {
        // Written when it was raised; it ends at this handler, the routine that called us.
        const CodeLocation code = locateCode(quintptr(__builtin_return_address(0)));
        writeHandler(e, [&](const PendingEntry &) { return Handler {handler, code}; });
        return;
    } catch (const std::exception &e) {
        entry.type = readableTypeName(typeid(e));
        entry.message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        // Something thrown that is no std::exception still has a type the runtime can name; its
        // message stays empty.
        const std::type_info *type = abi::__cxa_current_exception_type();
        entry.type = type ? readableTypeName(*type) : QStringLiteral("unknown");
    }
    // Where it was raised is not known; the handler that caught it is.
    entry.frames << FehlerProtokollFrame {QString(), QString(), 0, QString(), QStringLiteral("eftUnknown"), false};
    entry.frames << handler;
    writeGuarded(entry);
}

void TFehlerProtokoll::FehlerProtokollieren(const QString &art, const QString &meldung, const QString &where)
{
    if (!loggingInstance())
        return;
    Entry entry;
    entry.type = art;
    entry.message = meldung;
    // No exception means no stack to resolve: the one frame names the routine that met the failure
    // and is not marked as handled.
    entry.frames << FehlerProtokollFrame {QString(), QString(), 0, where, QStringLiteral("eftUnknown"), false};
    writeGuarded(entry);
}

void TFehlerProtokoll::Nachtragen(const FeroltException &exception)
{
    // IstAktiv() is not asked, because the thread may still be paused here; the switch for the
    // whole log still counts.
    if (writingOnThread || !logEnabled || !instance())
        return;
    writeRaised(exception);
}

bool runGuarded(const QString &where, const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (...) {
        // While the log is off or paused no entry is written, yet the exception is still stopped
        // here and false returned.
        TFehlerProtokoll::UnbehandeltProtokollieren(std::current_exception(), where);
        return false;
    }
}
