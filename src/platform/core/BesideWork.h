#pragma once

#include <functional>
#include <memory>
#include <type_traits>

// Work done beside the main thread, on worker threads kept for the whole run: handing work over
// costs a wake-up, not a thread's start. The work touches only what it was handed.
namespace beside {

// Runs Work on a kept worker. Awaited work (a commit its caller waits for) goes before queued
// work that nobody waits for, and a second worker keeps it from waiting behind such work.
void run(std::function<void()> Work, bool Awaited);

// Destroys the values on a kept worker while the caller goes on. Only for values that nothing
// reads any more and that hold plain implicitly shared types (texts, byte arrays, dates, numbers
// in QVariants and QLists): their counts are atomic, so a copy still held elsewhere stays whole.
template <class T>
void free(T &&Values)
{
    auto kept = std::make_shared<std::decay_t<T>>(std::move(Values));
    run([kept]() mutable { kept.reset(); }, false);
}

} // namespace beside
