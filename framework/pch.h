#pragma once
// Precompiled header shared by the fw and tavro libraries and the tests.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QtCore>
#include <QtGui>
#include <QtWidgets>
