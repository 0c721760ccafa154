// The scene tags the game knows and the numbers of the layers it uses (looked up once by name).
#pragma once

namespace Kelvo::Common {

class TagLayer {
public:
    static constexpr const char* tag_Untagged = "Untagged";
    static constexpr const char* tag_Respawn = "Respawn";
    static constexpr const char* tag_Finish = "Finish";
    static constexpr const char* tag_EditorOnly = "EditorOnly";
    static constexpr const char* tag_MainCamera = "MainCamera";
    static constexpr const char* tag_Player = "Player";
    static constexpr const char* tag_GameController = "GameController";
    static constexpr const char* tag_Waypoint = "Waypoint";
    static constexpr const char* tag_Police = "Police";
    static constexpr const char* tag_Criminal = "Criminal";

    static int layer_Default();
    static int layer_TransparentFX();
    static int layer_IgnoreRaycast();
    static int layer_Water();
    static int layer_UI();
    static int layer_UI_3D();
    static int layer_Police();
    static int layer_Criminal();

private:
    // -1 until found; a name the project lacks is asked again at the next read.
    static inline int _layer_Default = -1;
    static inline int _layer_TransparentFX = -1;
    static inline int _layer_IgnoreRaycast = -1;
    static inline int _layer_Water = -1;
    static inline int _layer_UI = -1;
    static inline int _layer_UI_3D = -1;
    static inline int _layer_Police = -1;
    static inline int _layer_Criminal = -1;
};

}  // namespace Kelvo::Common
