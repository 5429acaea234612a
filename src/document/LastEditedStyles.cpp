/*
 * Keeps one slot per kind, with index 1 for labels, handed out by reference so that callers set it
 * directly.
 */
#include "document/LastEditedStyles.h"

namespace {
int g_lastEdited[2] = {-1, -1};
} // namespace

int& LastEditedStyle(bool labels)
{
    return g_lastEdited[labels ? 1 : 0];
}

void ResetLastEditedStyles()
{
    g_lastEdited[0] = g_lastEdited[1] = -1;
}
