#pragma once
// COMURL: recognises web addresses.
#include "common/ExtensionMethold.h"

class COMURL {
public:
    COMURL() = delete;

    // True when str matches ^http(s)?://([\w-]+\.)+[\w-]+(/[\w- ./?%&=]*)?$ (\w: ASCII letters,
    // digits and "_"). An absent text cannot be tested: the runtime's error log receives the
    // failure and the answer is false. Scans the text once, in constant stack space, whatever
    // its length.
    static bool MatchUrl(ArgumentText str);
};
