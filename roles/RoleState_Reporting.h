// RoleState_Reporting: a worker queueing before the president's office with a document. No
// machine holds it and no state asks for it; its class is the key of the
// "icon_SpecialDocuments" location icon (IconManager). Its behaviour is not built: it never
// runs.
#pragma once

class RoleState_Reporting {};
