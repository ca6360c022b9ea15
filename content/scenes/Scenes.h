/*
 * Keeps each builder private to its own file: a function such as RegisterSP1Scene only hands
 * SceneManager a scene name and a builder.
 */
#pragma once
// One registration function per scene file.
void RegisterSandboxScene();
void RegisterStartScene();
void RegisterSelectGameScene();
void RegisterNeedCatScene();
void RegisterThirstyScene();
void RegisterSP1Scene();
void RegisterBuildScene();
void RegisterBuildSelectScene();
void RegisterBuildTemplateScene();
void RegisterNewOneScene();
void RegisterNewTwoCatScene();
void RegisterCatLabScene();
void RegisterCatBoxScene();
void RegisterBadCatScene();
void RegisterBalconyScene();
