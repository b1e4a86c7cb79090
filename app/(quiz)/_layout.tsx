import '../../global.css';

import { Stack } from 'expo-router';

export default function QuizLayout() {
  return (
    <Stack screenOptions={{ headerShown: false }}>
      <Stack.Screen name="index" />
      <Stack.Screen name="success" />
      <Stack.Screen name="icyiciro" />
    </Stack>
  );
}
