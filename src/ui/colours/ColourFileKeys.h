#pragma once

// The themed kinds of a colour file and the keys of each: readKind() appends one item for a
// section's ClassName to its list and fills it from the section's keys, in the order the file
// format gives them.

#include <QString>

struct TFarbListen;

namespace colourfile {

class KeyReader;

// False when the class name (compared exactly) is none of the 33 kinds; nothing is added then.
bool readKind(const QString &className, const KeyReader &keys, TFarbListen &listen);

} // namespace colourfile
