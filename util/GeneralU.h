#pragma once
// The interface helper module (namespace tv::GeneralU), below the windows:
// constants and start-up, alerts and the log, platform calls, colours, text
// measuring and listings, one header per topic. The topics that need windows
// (pop-up menus, window placement, list boxes, cursors) have their headers in
// util/ui/.
#include "util/GeneralUAlerts.h"
#include "util/GeneralUColours.h"
#include "util/GeneralUConstants.h"
#include "util/GeneralUDumps.h"
#include "util/GeneralUFonts.h"
#include "util/GeneralUPlatform.h"
