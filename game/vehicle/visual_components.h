#pragma once
// Makes the wheel visuals, sparks, cameras and driving effects available to object templates by type
// name: "WheelVisuals", "SparkParticles", "RaceCamera", "CameraCar", "ChangeCamera", "BlurManager",
// "BlurController", "RandomDistortion", "CopyRotation".

namespace game {

void RegisterVisualComponents();

}  // namespace game
