#pragma once
// Precompiled header of the test programs that show widgets: most of their
// files also send events through Qt's test library, the costliest header
// a test includes.
#include "support/TestPch.h"

#include <QTest>
