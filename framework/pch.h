#pragma once
// Precompiled header shared by the fw and tavro libraries and the tests. It
// holds only the headers nearly every file uses: the umbrella headers of Qt's
// modules made a precompiled file of several hundred megabytes that every
// compile had to load, which cost more than it saved.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
