VERSION 5.00
Begin {C62A69F0-16DC-11CE-9E98-00AA00470846} Frm_入力 
   Caption         =   "売上入力"
   ClientHeight    =   3180
   ClientLeft      =   45
   ClientTop       =   375
   ClientWidth     =   4710
   OleObjectBlob   =   "Frm_入力.frx":0000
   StartUpPosition =   1  'オーナー フォームの中央
End
Attribute VB_Name = "Frm_入力"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Sub UserForm_Initialize()
    Me.Txt_数量.Value = "1"
    Me.Cmb_区分.AddItem "通常"
    Me.Cmb_区分.AddItem "返品"
End Sub

Private Sub Cmd_登録_Click()
    If IsBlank(Me.Txt_商品.Value) Then
        MsgBox "商品コードを入力してください。", vbExclamation, アプリ名
        Exit Sub
    End If
    Call ログ出力("登録: " & 全角トリム(Me.Txt_商品.Value))
    Unload Me
End Sub

Private Sub Cmd_取消_Click()
    Unload Me
End Sub
