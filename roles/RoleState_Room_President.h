// RoleState_Room_President: a visit to the president's office room. No machine holds it and no
// state asks for it; its class is the key of the "icon_SpecialDocuments" location icon, which
// the characters carrying a document or collecting folders show (IconManager). Its behaviour
// is not built: it never runs.
#pragma once

class RoleState_Room_President {};
