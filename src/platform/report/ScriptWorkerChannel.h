#pragma once

// The messages between the program and its script worker: lists of plain values (null, bool,
// number, text, date-time, bytes, lists of them) as length-prefixed frames on a stream socket.

#include <QVariantList>
#include <chrono>

namespace report::scriptworker {

// A frame larger than this is not a message of the other side.
constexpr qint64 maxFrameBytes = qint64(64) << 20;

// The budget counts the work of the worker's script thread (its CPU time), so a loaded machine
// neither stops a sound script nor spares a runaway one. What it may work past the budget when
// the interruption does not reach a loop of the engine's own: then it ends itself with this code.
constexpr std::chrono::milliseconds budgetOverrun{500};
constexpr int overBudgetExitCode = 3;
// A worker that neither works nor answers (blocked, stopped) is ended after this many times the
// budget of the program's waiting.
constexpr int unresponsiveFactor = 10;

// False when the other side is gone or the message is too large.
bool writeFrame(int fd, const QVariantList &message);

enum class ReadResult { Ok, Closed, TimedOut, Fault };
// What a reader of one socket has read past its last frame: one read then brings a frame's
// length and, mostly, the frame itself. One per socket, kept as long as its reader reads it.
struct ReadAhead
{
    QByteArray bytes;
    qsizetype at = 0; // where the next frame starts
};
// Waits at most timeoutMs for a whole frame (-1: without end), taking what came past it along.
ReadResult readFrame(int fd, QVariantList &message, int timeoutMs, ReadAhead &ahead);

// The resident size of this process: its growth during a run is what the scripts of the run
// piled up, in the worker (the engine's heap) and in the program (what they set on the report).
qint64 residentBytes();

} // namespace report::scriptworker
