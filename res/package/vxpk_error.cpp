// Result codes of the package library: their texts and the process-wide last error.
#include "res/package/vxpk.h"

namespace {

struct ResultText {
    int code;
    const char* text;
};

constexpr ResultText kResultTexts[] = {
#define VXPK_RESULT_ROW(name, code, text) {code, text},
    VXPK_RESULT_LIST(VXPK_RESULT_ROW)
#undef VXPK_RESULT_ROW
};

int lastError = VXPK_SUCCESS;

}  // namespace

extern "C" {

int vxpk_error(int code) {
    lastError = code;
    return code;
}

int vxpk_last_error(void) { return lastError; }

const char* vxpk_error_to_str(int code) {
    for (const ResultText& row : kResultTexts) {
        if (row.code == code) return row.text;
    }
    return "ERROR: Unrecognized error number.";
}

}  // extern "C"
