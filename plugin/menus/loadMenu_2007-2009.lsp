;; Voice marks: short names for the three commands, loaded with every drawing (release 17).
(defun c:YY () (command "Zendra"))
(defun c:YYP () (command "ZendraPlay"))
(defun c:YYD () (command "ZendraDEL"))
(princ "\n语音标记菜单已加载：YY 录音，YYP 播放，YYD 删除。")
(princ)
